// Stands in until this module is written.
#include "frontend/flash/flash_page.h"

void EnterIkoFlash() {}
