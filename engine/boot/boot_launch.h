// Starting boot targets. Each function returns when the boot failed or the image has returned.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/base/bytes.h"
#include "platform/base/device_path.h"
#include "platform/uefi/types.h"

// Holds the option's number while it boots.
inline constexpr char16_t kBootCurrentName[] = u"BootCurrent";
// Signalled just before control passes to an image.
inline constexpr Guid kBeforeBootEvent = "3677770F-EFB2-43B2-B8AE-B302E9604882"_guid;
// The firmware file of the UEFI shell.
inline constexpr Guid kShellFile = "C57AD6B7-0515-40A8-9D21-551652854E37"_guid;

// With `report`, a failure is reported as an error status code.
Status LaunchBootDevicePath(const DevicePath& path, ByteView optional_data, bool report);

// `order` is the boot order from this option on; it ranks the legacy devices.
Status LaunchBootOption(uint16_t number, std::span<const uint16_t> order = {});
// Items are counted as CountBootMenuItems does, in the options' own order.
Status LaunchBootMenuItem(uint16_t item);
// Starts an application from whichever firmware volume holds it.
Status LaunchFirmwareFile(const Guid& file);
// Tries the path on each file system in turn.
Status LaunchFilePath(std::u16string_view path);
