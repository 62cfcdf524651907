// The ANSI colour escapes that texts may hold: ESC [ brightness ; foreground ; background m.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

inline constexpr std::u16string_view kColourEscapeStart = u"\x1B[";

struct ColourEscape {
  static constexpr uint8_t kAbsent = 0xFF;

  uint8_t first = kAbsent;   // Before the first semicolon.
  uint8_t second = kAbsent;  // Before the second semicolon.
  uint8_t last = kAbsent;    // Before the 'm'.
};

// Returns the position of the closing 'm', or 0 when the text does not begin with an escape.
// Numbers that the escape leaves out keep their values.
size_t ParseColourEscape(std::u16string_view text, ColourEscape& escape);
