// The ACPI table through which the operating system takes the logo over.
#pragma once

#include <cstdint>

#include "platform/base/pool.h"
#include "platform/uefi/acpi.h"

struct PublishedLogo {
  efi::BootGraphicsTable* table = nullptr;  // Points at `storage` while the table is installed.
  size_t key = 0;
  efi::BootGraphicsTable storage{};
  PoolBuffer image;
};

// `image` is a BMP file of the logo, whose corner is at (x, y) on the screen.
void InstallBgrt(PoolBuffer image, uint32_t x, uint32_t y);
// Notes in the table that the screen no longer shows the logo.
void ClearBgrtDisplayed();
void RemoveBootGraphicsTable();
