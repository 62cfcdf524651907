// Stands in until this module is written.
#include "frontend/dialogs/date_time_popup.h"

void OpenDateTimePopup() {}
