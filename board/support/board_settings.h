// Jumpers of the reference board, and files given to one machine: named values that are set for
// one machine when it is started, with QEMU's -fw_cfg name=opt/zelm/NAME,string=VALUE (or
// file=PATH). They are read from the emulator's configuration device, by direct memory access
// where the device offers it: a read of its data port costs as much as a byte of the option ROM.
#pragma once

#include <optional>
#include <string>

#include "platform/base/bytes.h"

// Nothing when it is not set.
std::optional<std::string> BoardSetting(std::string_view name);

// A decimal number, or a hexadecimal one after "0x". Nothing for anything else.
std::optional<uint64_t> BoardSettingNumber(std::string_view name);

// The file, read into pages of its own that stay for good. Nothing when it is not given, when
// memory is short or when the device fails the read.
std::optional<ByteView> KeepBoardFile(std::string_view name);
