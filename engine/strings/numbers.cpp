#include "engine/strings/numbers.h"

#include "platform/base/format.h"
#include "platform/base/text.h"

uint64_t ParseNumber(std::u16string_view text, NumberBase base) {
  if (base == NumberBase::SignedDecimal) {
    if (text.starts_with(u'-')) return -ParseNumber(text.substr(1), NumberBase::Decimal);
    return ParseNumber(text, NumberBase::Decimal);
  }
  const auto radix = static_cast<uint8_t>(base);
  uint64_t value = 0;
  for (const char16_t character : text) {
    const auto digit = HexDigitValue(character);
    if (!digit || *digit >= radix) break;
    value = value * radix + *digit;
  }
  return value;
}

std::u16string FormatTwoDigits(int64_t value) {
  return Format(value < 10 ? u"0%d" : u"%d", value);
}
