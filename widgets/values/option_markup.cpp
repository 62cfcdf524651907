#include "widgets/values/option_markup.h"

#include <algorithm>

#include "platform/base/text.h"
#include "widgets/values/control_data.h"

namespace {

constexpr size_t kCountAt = 4;
constexpr size_t kCountDigits = 2;
constexpr size_t kColorDigits = 8;

constexpr size_t kPrefixColorAt = 7;
constexpr size_t kPrefixBackgroundAt = 16;
constexpr size_t kPrefixLength = 25;

constexpr size_t kMarkerOption = 2;
constexpr size_t kMarkerSwitchAt = 2;
constexpr size_t kMarkerColorAt = 7;
constexpr size_t kMarkerLength = 13;
constexpr size_t kLongestMarkerText = 128;
constexpr Color kMarkerRed = 0xFFFF0037;

// Anything but a digit or an upper-case A to F counts as 0.
uint32_t HexField(std::u16string_view text, size_t at, size_t digits) {
  uint32_t value = 0;
  for (const char16_t c : text.substr(at, digits)) {
    value = value * 16 + (c == UpcaseAscii(c) ? HexDigitValue(c).value_or(0) : 0);
  }
  return value;
}

}  // namespace

std::optional<MarkedOption> ParseColoredOptionPrefix(std::u16string_view text) {
  if (text.size() < kPrefixLength || !text.starts_with(u"[:C")) return std::nullopt;
  return MarkedOption{
      std::u16string(text.substr(kPrefixLength, HexField(text, kCountAt, kCountDigits))),
      HexField(text, kPrefixColorAt, kColorDigits),
      HexField(text, kPrefixBackgroundAt, kColorDigits)};
}

bool IsBracketedOption(std::u16string_view text) {
  return text.size() >= kMarkerLength && text.starts_with(u"[:") && text[kMarkerLength - 1] == u']';
}

bool HasHiddenThirdOption(const OptionList& list) {
  if (list.options.size() != kMarkerOption + 1) return false;
  const std::optional<std::u16string>& text = list.options[kMarkerOption].text;
  return text && IsBracketedOption(*text);
}

std::optional<MarkedOption> ParseOptionMarker(const OptionList& list) {
  if (!HasHiddenThirdOption(list)) return std::nullopt;
  const std::u16string& text = *list.options[kMarkerOption].text;
  if (text[kMarkerSwitchAt] == u'N') return std::nullopt;
  const size_t count = std::min<size_t>(HexField(text, kCountAt, kCountDigits), kLongestMarkerText);
  return MarkedOption{text.substr(kMarkerLength, count),
                      text[kMarkerColorAt] == u'R' ? kMarkerRed : kWhite};
}
