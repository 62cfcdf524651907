// Stands in until this module is written.
#include "frontend/dialogs/screen_capture.h"

void OnF12Key() {}
