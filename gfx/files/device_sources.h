// The kinds of device that a file can lie on. Each function returns null when it cannot open.
#pragma once

#include "gfx/files/device_file.h"

std::unique_ptr<DeviceFile> OpenVolumeFile(efi::Handle volume, std::u16string_view path,
                                           uint64_t mode);
// `name` is the file's GUID, with or without hyphens, or its user-interface name.
std::unique_ptr<DeviceFile> OpenFirmwareFile(efi::Handle volume, std::u16string_view name,
                                             efi::SectionType section);
std::unique_ptr<DeviceFile> OpenWholeFirmwareVolume(efi::Handle volume);
// A length of 0 reaches to the end of the device.
std::unique_ptr<DeviceFile> OpenBlockRange(efi::Handle disk, uint64_t start, uint64_t length);
std::unique_ptr<DeviceFile> OpenMemoryRange(uint64_t address, uint64_t length);
// It cannot seek: each read delivers the whole file.
std::unique_ptr<DeviceFile> OpenLoadFile(efi::Handle loader);
