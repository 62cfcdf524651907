// Jumpers of the reference board: named values that are set for one machine when it is started,
// with QEMU's -fw_cfg name=opt/zelm/NAME,string=VALUE (or file=PATH).
#pragma once

#include <optional>
#include <string>

// Nothing when it is not set.
std::optional<std::string> BoardSetting(std::string_view name);

// A decimal number, or a hexadecimal one after "0x". Nothing for anything else.
std::optional<uint64_t> BoardSettingNumber(std::string_view name);
