// Iko Flash, the page that updates the firmware.
#pragma once

#include "frontend/update/flash_driver.h"
#include "frontend/update/flash_screen.h"

void EnterIkoFlash();
// Brings the page back to the front, with the focus on the list of drives.
void ShowIkoFlashPage();

// The path of the image that is about to be written.
void ShowFlashPath(std::u16string_view path);
