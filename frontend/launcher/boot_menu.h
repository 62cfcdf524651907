// Booting a device from within setup, and the popup of Iko Mode that offers the devices.
#pragma once

#include <cstdint>

// Starts the boot-menu item without saving. If it returns, so does the current page.
void BootFromSetup(uint16_t item);

void OnBootMenuButton();
// Opens the popup in Iko Mode, on a board that wants it.
void OnF8Key();
