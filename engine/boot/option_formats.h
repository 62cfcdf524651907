// The formats of the Boot####, Driver#### and Key#### variables. The operating system can write
// them, so nothing in them is trusted.
#pragma once

#include <optional>
#include <string_view>

#include "engine/boot/boot_options.h"

// The number in a name such as "Boot000A", in any letter case.
std::optional<uint16_t> ParseOptionNumber(std::u16string_view name, std::u16string_view prefix);

// Without number and variable name.
std::optional<BootOption> ParseBootOption(ByteView bytes);
std::optional<KeyOptionRecord> ParseKeyOption(ByteView bytes);
