// Telling the user which drive a boot option is on: its size, its model and its port.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/boot/sata_wiring.h"
#include "platform/base/device_path.h"
#include "platform/uefi/types.h"

// " (1024MB) " for a path that leads to a disk with a medium.
std::optional<std::u16string> GetDiskSizeSuffix(const DevicePath& path);

// Adds the drive's port and model to the names of the options that name a partition.
void DecorateHardDiskOptionNames();
std::optional<std::u16string> DecorateDriveOptionName(const DevicePath& path,
                                                      const std::u16string& name);

// The disk that a partition is on; any other handle is returned as it is.
efi::Handle GetWholeDiskHandle(efi::Handle handle);
// Empty when no driver names the drive.
std::u16string GetDriveName(efi::Handle handle);
// The SATA port counted from 0, kM2Port or kUnknownPort.
uint16_t GetDrivePortNumber(efi::Handle disk);

struct ControllerName {
  std::optional<std::u16string> name;
  bool child_found = false;  // A driver of the controller lists the child as its own.
};
ControllerName LookupControllerName(efi::Handle controller, efi::Handle child = nullptr);
