// Numbers as the user types and reads them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

enum class NumberBase : uint8_t { Decimal = 10, Hexadecimal = 16, SignedDecimal = 32 };

// Reads digits up to the first other character; 0 when there are none. A negative number comes as
// its two's complement.
uint64_t ParseNumber(std::u16string_view text, NumberBase base);

// Puts a zero before a value below 10.
std::u16string FormatTwoDigits(int64_t value);
