#include "engine/ifr/string_operators.h"

#include "platform/base/format.h"
#include "platform/base/text.h"

namespace {

enum class NumberFormat : uint8_t { Unsigned, Signed, LowerHex, UpperHex };
enum class FindFormat : uint8_t { CaseSensitive, CaseInsensitive };
constexpr uint8_t kSpanFirstNonMatching = 1;

// Reads digits for as long as there are any.
uint64_t LeadingNumber(std::u16string_view text, unsigned base) {
  uint64_t number = 0;
  for (const char16_t character : text) {
    const auto digit = HexDigitValue(character);
    if (!digit || *digit >= base) break;
    number = number * base + *digit;
  }
  return number;
}

}  // namespace

std::optional<IfrValue> IfrToString(const IfrValue& value, uint8_t format) {
  if (value.IsString()) return value;
  if (value.type == ifr::Type::Boolean) return IfrValue::String(value.number ? u"True" : u"False");
  if (!value.IsNumber()) return std::nullopt;
  switch (NumberFormat{format}) {
    case NumberFormat::Unsigned:
    case NumberFormat::Signed:
      return IfrValue::String(Format(u"%d", static_cast<int64_t>(value.number)));
    case NumberFormat::LowerHex:
      return IfrValue::String(Format(u"%x", value.number));
    case NumberFormat::UpperHex:
      return IfrValue::String(Format(u"%X", value.number));
  }
  return std::nullopt;
}

std::optional<IfrValue> IfrToUint(const IfrValue& value) {
  if (value.IsScalar()) return IfrValue::Number(value.number);
  if (!value.text) return std::nullopt;
  std::u16string text = *value.text;
  UpcaseAsciiLetters(text);
  constexpr std::u16string_view kHexPrefix = u"0X";
  const size_t prefix = text.find(kHexPrefix);
  if (prefix == text.npos) return IfrValue::Number(LeadingNumber(TrimBlanks(text), 10));
  return IfrValue::Number(LeadingNumber(text.substr(prefix + kHexPrefix.size()), 16));
}

std::optional<IfrValue> IfrToBoolean(const IfrValue& value) {
  if (value.IsScalar()) return IfrValue::Boolean(value.number != 0);
  if (!value.IsString()) return value;
  if (!value.text) return std::nullopt;
  if (*value.text == u"true") return IfrValue::Boolean(true);
  if (*value.text == u"false") return IfrValue::Boolean(false);
  return IfrValue();
}

std::optional<uint64_t> IfrFind(std::u16string text, std::u16string wanted, uint64_t start,
                                uint8_t format) {
  if (FindFormat{format} == FindFormat::CaseInsensitive) {
    UpcaseAsciiLetters(text);
    UpcaseAsciiLetters(wanted);
  } else if (FindFormat{format} != FindFormat::CaseSensitive) {
    return std::nullopt;
  }
  if (start >= text.size()) return kTextNotFound;
  const size_t position = text.find(wanted, start);
  return position == text.npos ? kTextNotFound : position;
}

std::u16string IfrMid(std::u16string_view text, uint64_t index, uint64_t length) {
  return std::u16string(index < text.size() ? text.substr(index, length) : u"");
}

std::u16string IfrToken(std::u16string_view text, std::u16string_view delimiter, uint64_t index) {
  if (delimiter.empty()) return std::u16string(index == 0 ? text : u"");
  for (; index > 0; --index) {
    const size_t position = text.find(delimiter);
    if (position == text.npos) return {};
    text.remove_prefix(position + delimiter.size());
  }
  return std::u16string(text.substr(0, text.find(delimiter)));
}

std::optional<uint64_t> IfrSpan(std::u16string_view text, std::u16string_view ranges,
                                uint64_t start, uint8_t flags) {
  if (start >= text.size()) return std::nullopt;
  const bool stop_inside = flags != kSpanFirstNonMatching;
  for (size_t position = start; position < text.size(); ++position) {
    for (size_t pair = 0; pair + 1 < ranges.size(); pair += 2) {
      const bool inside = text[position] >= ranges[pair] && text[position] <= ranges[pair + 1];
      if (inside == stop_inside) return position;
    }
  }
  return text.size();
}
