// The area of the text screen in which POST messages are printed and scroll.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/post/text_screen.h"

struct PostMessageArea {
  size_t top = 0;
  size_t bottom = kMaxTextRows;  // Inclusive.
  size_t left = 0;
  size_t right = kMaxTextColumns;  // Exclusive.
  size_t cursor_column = 0;
  size_t cursor_row = 0;
  uint8_t attribute = kKeepAttribute;
  bool placed = false;  // Until then messages are only collected in the image.
};

PostMessageArea& PostArea();

void PrintPostText(std::u16string_view text, bool new_line);
void ScrollPostMessageArea();
// Places the area at row `top`, the first time, and shows what has been printed so far.
void SetPostMessageArea(size_t top);
