// Short texts for devices that have no name of their own.
#pragma once

#include <optional>
#include <string>

#include "platform/base/device_path.h"

// For example PCI(1F|2)\ATA(Pri,Ma)\HD(Part1,Sig00000001).
std::u16string DevicePathToShortText(const DevicePath& path);

// Describes the last messaging node of a path, as in "USB 3". `serial_ata` tells whether a drive
// behind an ATAPI node is really a SATA drive.
std::optional<std::u16string> DescribeDevicePath(const DevicePath& path, bool serial_ata);
