// Stands in until this module is written.
#include "frontend/review/last_modified.h"

void OnLastModifiedButton() {}
