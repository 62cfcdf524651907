/*
 * Walks the source once, copying plain characters and turning each colour escape into a change at
 * the length reached so far, so positions count shown characters only. An escape without a colour
 * field is dropped.
 */
#include "gfx/text/colored_text.h"

#include <optional>

#include "platform/base/text.h"

namespace {

constexpr uint64_t kFirstColorNumber = 30;
constexpr Color kEscapeColors[] = {
    0xFF000000, 0xFFFF0037, 0xFF178918, 0xFFFFF100, 0xFF5BEBE5, 0xFFF421CC, 0xFF08E0E0, 0xFF9E9E9E,
    0xFF101010, 0xFF1010FF, 0xFF10FF10, 0xFF10FFFF, 0xFFFF1010, 0xFFFF10F0, 0xFFFFFF10, 0xFFFFFFFF,
};

// The colour is the number between the first two semicolons of the first eight parameter
// characters.
std::optional<Color> ColorOf(std::u16string_view escape) {
  constexpr size_t kMaxParameterLength = 8;
  const auto parameters = Split(escape.substr(escape.find(u'[') + 1, kMaxParameterLength), u';');
  if (parameters.size() < 3) return std::nullopt;
  // In "[;31;m" the second part, 31, selects entry 1. Numbers below 30 wrap round to a huge index
  // and, like those above 45, get entry 0.
  const uint64_t index = ParseUnsigned(parameters[1]).value_or(0) - kFirstColorNumber;
  return kEscapeColors[index < std::size(kEscapeColors) ? index : 0];
}

}  // namespace

ColoredText ParseColoredText(std::u16string_view source) {
  ColoredText parsed;
  parsed.text.reserve(source.size());
  while (!source.empty()) {
    const size_t escape = ColorEscapeLength(source);
    if (escape == 0) {
      parsed.text.push_back(source.front());
    } else if (const std::optional<Color> color = ColorOf(source.substr(0, escape))) {
      parsed.changes.emplace_back(parsed.text.size(), *color);
    }
    // Removes at least one character, so the loop ends.
    source.remove_prefix(std::max<size_t>(escape, 1));
  }
  return parsed;
}
