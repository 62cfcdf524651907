// Links that do something instead of, or before, opening a form.
#pragma once

#include <cstdint>

#include "frontend/items/item_record.h"

// Returns true when that was all there is to do, so that no form is to be opened. It may give
// `control` another destination.
bool ExecuteSpecialControl(ControlRecord& control);

// Makes the cached drive-security variable tell of this drive.
void SelectSecuredDrive(uint16_t drive);
