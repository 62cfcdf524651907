// The types of the values that widgets show, and the conversions between a value and its text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/bytes.h"
#include "platform/uefi/types.h"

// How a value's bytes are laid out and how they read as text. Numbers are little-endian.
enum class ValueType : uint32_t {
  None = 0,
  Uint8 = 101,
  Uint16 = 102,
  Uint32 = 103,
  Uint64 = 104,
  String = 105,   // UTF-16, up to a NUL or the end of the value
  OneOf = 106,    // lists: a 16-bit option index; as text: the option's UTF-16 text
  Boolean = 107,  // one byte, non-zero is on
  Date = 108,     // efi::Time
  Time = 109,     // efi::Time
  Int8 = 110,
  Int16 = 111,
  Int32 = 112,
  Int64 = 113,
  Password = 114,       // as String
  DisplayString = 115,  // as String, never parsed back
  HoursMinutes = 116,   // efi::Time
  LiveText = 117,       // UTF-16 that a labeled image shows as it is; it has no text form here
};

// How a number is shown and typed; the values are IFR's numeric display flags.
enum class DisplayFlag : uint8_t { SignedDecimal = 0, UnsignedDecimal = 16, Hexadecimal = 32 };

// The size in bytes of a number of this type; 0 for a type that is no number.
size_t NumericWidth(ValueType type);
inline bool IsNumericType(ValueType type) {
  return NumericWidth(type) != 0;
}
bool IsSignedType(ValueType type);

// The value of a text: its characters and a NUL, zero-padded to at least `min_characters` units.
Bytes TextValue(std::u16string_view text, size_t min_characters = 0);
// The value of a number, eight bytes wide, which suits every numeric type and an option index.
Bytes NumberValue(uint64_t number);
Bytes TimeValue(const efi::Time& time);
// Empty when the value ends before the seconds.
std::optional<efi::Time> ValueTime(ByteView value);

// Widens a number to a 64-bit pattern, sign-extending the signed types. Bytes that `value` lacks
// read as zero. Empty for a type that is no number.
std::optional<uint64_t> ReadNumericValue(ByteView value, ValueType type);
// The same for a number that is already in a register: only the type's low bytes count.
uint64_t WidenNumber(uint64_t number, ValueType type);

// Empty when the type has no text form or the value is too short to be a date or time.
std::optional<std::u16string> FormatSetupValue(ByteView value, ValueType type,
                                               DisplayFlag flag = DisplayFlag::SignedDecimal);
// `number` is a widened pattern. An unknown flag gives an empty text.
std::u16string FormatNumber(uint64_t number, ValueType type, DisplayFlag flag);
std::u16string FormatDecimal(int64_t number);
// For ValueType::Time and ValueType::HoursMinutes only.
std::optional<std::u16string> FormatTime(ByteView value, ValueType type);

// The characters of a widened number's text, its sign included. Zero has none.
uint16_t CountDigits(uint64_t number, DisplayFlag flag);

// Numbers come back eight bytes wide whatever their type: the caller checks the range. Any decimal
// text parses, to 0 at worst. Empty for bad hexadecimal and for types that cannot be typed.
std::optional<Bytes> ParseSetupValue(std::u16string_view text, ValueType type, DisplayFlag flag);
// Digits only, of either case, that fit 64 bits. An empty text is 0.
std::optional<uint64_t> ParseHex(std::u16string_view text);
