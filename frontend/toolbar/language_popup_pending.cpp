// Stands in until this module is written.
#include "frontend/toolbar/language_popup.h"

void ShowLanguagePopup() {}
