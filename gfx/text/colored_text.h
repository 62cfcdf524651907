// Splits a text with colour escapes, such as ESC "[;31;m", into what is shown and its colours.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "gfx/canvas/geometry.h"

struct ColorChange {
  size_t position = 0;  // In the display text.
  Color color = kBlack;
};

struct ColoredText {
  std::u16string text;
  std::vector<ColorChange> changes;  // By rising position.
};

ColoredText ParseColoredText(std::u16string_view source);
