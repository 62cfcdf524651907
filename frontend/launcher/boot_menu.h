// Booting a device from within setup, and the popup of Iko Mode that offers the devices.
#pragma once

#include <cstdint>

#include "frontend/items/item_actions.h"

void OnBootMenuButton();
// Opens the popup in Iko Mode, on a board that wants it.
void OnF8Key();
