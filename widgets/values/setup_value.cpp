#include "widgets/values/setup_value.h"

#include <algorithm>
#include <limits>

#include "platform/base/format.h"
#include "platform/base/text.h"

namespace {

constexpr uint64_t kLargestNumber = std::numeric_limits<uint64_t>::max();

bool IsWhiteSpace(char16_t c) {
  return c == u' ' || (c >= u'\t' && c <= u'\r');
}

uint64_t ParseDecimal(std::u16string_view text) {
  while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
  const bool negative = text.starts_with(u'-');
  if (negative || text.starts_with(u'+')) text.remove_prefix(1);

  uint64_t magnitude = 0;
  for (const char16_t c : text) {
    if (!IsAsciiDigit(c)) break;
    const unsigned digit = c - u'0';
    magnitude = magnitude > (kLargestNumber - digit) / 10 ? kLargestNumber : magnitude * 10 + digit;
  }
  return negative ? 0 - magnitude : magnitude;
}

std::optional<Bytes> ParseNumberValue(std::u16string_view text, DisplayFlag flag) {
  if (flag == DisplayFlag::SignedDecimal || flag == DisplayFlag::UnsignedDecimal) {
    return NumberValue(ParseDecimal(text));
  }
  const std::optional<uint64_t> number = ParseHex(text);
  if (!number) return std::nullopt;
  return NumberValue(*number);
}

}  // namespace

size_t NumericWidth(ValueType type) {
  switch (type) {
    case ValueType::Uint8:
    case ValueType::Int8:
      return sizeof(uint8_t);
    case ValueType::Uint16:
    case ValueType::Int16:
      return sizeof(uint16_t);
    case ValueType::Uint32:
    case ValueType::Int32:
      return sizeof(uint32_t);
    case ValueType::Uint64:
    case ValueType::Int64:
      return sizeof(uint64_t);
    default:
      return 0;
  }
}

bool IsSignedType(ValueType type) {
  return type >= ValueType::Int8 && type <= ValueType::Int64;
}

Bytes TextValue(std::u16string_view text, size_t min_characters) {
  Bytes value(std::max(text.size() + 1, min_characters) * sizeof(char16_t));
  CopyPadded(value, ElementBytes(text));
  return value;
}

Bytes NumberValue(uint64_t number) {
  return ToVector(BytesOf(number));
}

Bytes TimeValue(const efi::Time& time) {
  return ToVector(BytesOf(time));
}

std::optional<efi::Time> ValueTime(ByteView value) {
  if (value.size() <= offsetof(efi::Time, second)) return std::nullopt;
  efi::Time time;
  CopyPadded(MutableBytesOf(time), value);
  return time;
}

std::optional<uint64_t> ReadNumericValue(ByteView value, ValueType type) {
  if (!IsNumericType(type)) return std::nullopt;
  return WidenNumber(LoadUnsigned(value), type);
}

uint64_t WidenNumber(uint64_t number, ValueType type) {
  if (!IsNumericType(type)) return number;
  const size_t spare_bits = 8 * (sizeof number - NumericWidth(type));
  number <<= spare_bits;
  if (IsSignedType(type)) return static_cast<uint64_t>(static_cast<int64_t>(number) >> spare_bits);
  return number >> spare_bits;
}

std::optional<std::u16string> FormatSetupValue(ByteView value, ValueType type, DisplayFlag flag) {
  if (const auto number = ReadNumericValue(value, type)) return FormatNumber(*number, type, flag);
  switch (type) {
    case ValueType::String:
    case ValueType::OneOf:
    case ValueType::Password:
    case ValueType::DisplayString:
      return Ucs2FromBytes(value);
    case ValueType::Boolean:
      return !value.empty() && value[0] != 0 ? u"1" : u"0";
    case ValueType::Date: {
      const std::optional<efi::Time> date = ValueTime(value);
      if (!date) return std::nullopt;
      return Format(u"%02d/%02d/%04d", date->month, date->day, date->year);
    }
    default:
      return FormatTime(value, type);
  }
}

std::u16string FormatNumber(uint64_t number, ValueType type, DisplayFlag flag) {
  switch (flag) {
    case DisplayFlag::SignedDecimal:
    case DisplayFlag::UnsignedDecimal:
      if (IsSignedType(type)) return FormatDecimal(static_cast<int64_t>(number));
      return Format(u"%u", number);
    case DisplayFlag::Hexadecimal:
      return Format(u"%X", number);
  }
  return {};
}

std::u16string FormatDecimal(int64_t number) {
  return Format(u"%d", number);
}

std::optional<std::u16string> FormatTime(ByteView value, ValueType type) {
  const std::optional<efi::Time> time = ValueTime(value);
  if (!time) return std::nullopt;
  if (type == ValueType::HoursMinutes) return Format(u"%02d:%02d", time->hour, time->minute);
  if (type != ValueType::Time) return std::nullopt;
  return Format(u"%02d:%02d:%02d", time->hour, time->minute, time->second);
}

uint16_t CountDigits(uint64_t number, DisplayFlag flag) {
  if (number == 0) return 0;
  const ValueType type = flag == DisplayFlag::SignedDecimal ? ValueType::Int64 : ValueType::Uint64;
  return static_cast<uint16_t>(FormatNumber(number, type, flag).size());
}

std::optional<Bytes> ParseSetupValue(std::u16string_view text, ValueType type, DisplayFlag flag) {
  if (IsNumericType(type)) return ParseNumberValue(text, flag);
  if (type == ValueType::String || type == ValueType::OneOf || type == ValueType::Password) {
    return TextValue(text);
  }
  return std::nullopt;
}

std::optional<uint64_t> ParseHex(std::u16string_view text) {
  return text.empty() ? 0 : ParseUnsigned(text, 16);
}
