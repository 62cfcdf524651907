// Finding the device that a boot option means when its path does not spell the way out.
#pragma once

#include <optional>
#include <string_view>

#include "platform/base/device_path.h"

inline constexpr std::u16string_view kRemovableMediaLoader = u"\\EFI\\BOOT\\BOOTX64.EFI";

// The full form of a path that begins at a partition; nothing when no such partition is present.
std::optional<DevicePath> ExpandHardDrivePath(const DevicePath& path);

// For a path that begins with a USB class or serial number: the file system of a matching device
// that holds a loadable kRemovableMediaLoader. Null when there is none.
efi::Handle FindRemovableUsbLoader(const DevicePath& path);

std::optional<DevicePath> BuildFileDevicePath(efi::Handle volume, std::u16string_view file);

// Loads an image as a boot target. On failure nothing stays loaded.
Status LoadBootImage(const DevicePath& path, efi::Handle& image);
