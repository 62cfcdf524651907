// Stands in until this module is written.
#include "frontend/search/search_page.h"

void OpenSearchPage() {}
