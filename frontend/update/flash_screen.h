// Seam: defined by frontend/flash.
// What the update shows on the flash page, which defines these.
#pragma once

#include <string_view>

#include "frontend/update/flash_driver.h"

// What the page shows of the image that is about to be written.
void ShowNewBiosInfo(const FirmwareInfo& info);
void ShowInternetState(std::u16string_view state);

// These only draw: no key or click is handled while the flash is written.
void ShowFlashProgressPage();
void ShowFlashProgress(uint32_t done, uint32_t total);
void EndFlashProgress();
