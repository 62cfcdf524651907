// Stands in until this module is written.
#include "frontend/fans/fan_page.h"

void OnF6Key() {}
