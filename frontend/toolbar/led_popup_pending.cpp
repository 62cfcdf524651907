// Stands in until this module is written.
#include "frontend/toolbar/led_popup.h"

void OnF4Key() {}
