#include "engine/strings/colour_escape.h"

namespace {

constexpr size_t kLongestEscape = 11;

}  // namespace

size_t ParseColourEscape(std::u16string_view text, ColourEscape& escape) {
  if (!text.starts_with(kColourEscapeStart)) return 0;
  const size_t end = text.substr(0, kLongestEscape).find(u'm');
  if (end == text.npos) return 0;
  const size_t start = kColourEscapeStart.size();
  if (end == start) return end;

  uint8_t number = ColourEscape::kAbsent;
  size_t semicolons = 0;
  for (const char16_t character : text.substr(start, end - start)) {
    if (character != u';') {
      const uint8_t digit = character - u'0';
      number = number == ColourEscape::kAbsent ? digit : number * 10 + digit;
    } else if (++semicolons <= 2) {
      (semicolons == 1 ? escape.first : escape.second) = number;
      number = ColourEscape::kAbsent;
    }
  }
  escape.last = number;
  return end;
}
