// Starting the flash driver inside a firmware image, and having it check and write that image.
#pragma once

#include <functional>
#include <string>

#include "platform/base/bytes.h"
#include "platform/uefi/status.h"

struct FirmwareInfo {
  std::string model;
  std::string version;
  std::string date;
};

// The update that the firmware was handed before a reset; empty when there is none.
ByteView FindFirmwareUpdateCapsule();

// Replaces the installed flash driver by the image's. The firmware's image loader decides whether
// it may run, which makes Secure Boot the only authentication of an update.
Status LoadFlashDriver(ByteView image);
// What the installed driver last learnt of an image; nothing without a driver.
std::optional<FirmwareInfo> FlashDriverInfo();
// Nothing when the installed driver rejects the image.
std::optional<FirmwareInfo> ValidateFirmwareImage(ByteView image);

using FlashProgress = std::function<void(uint32_t done, uint32_t total)>;
// Returns what went wrong, or nothing after a success.
std::optional<std::u16string> WriteFirmwareImage(ByteView image, const FlashProgress& progress);
