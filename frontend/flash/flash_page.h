// Iko Flash, the page that updates the firmware.
#pragma once

#include "frontend/flash/flash_driver.h"

void EnterIkoFlash();
// Brings the page back to the front, with the focus on the list of drives.
void ShowIkoFlashPage();

// What the page shows of the image that is about to be written.
void ShowNewBiosInfo(const FirmwareInfo& info);
void ShowFlashPath(std::u16string_view path);
void ShowInternetState(std::u16string_view state);

// These only draw: no key or click is handled while the flash is written.
void ShowFlashProgressPage();
void ShowFlashProgress(uint32_t done, uint32_t total);
void EndFlashProgress();
