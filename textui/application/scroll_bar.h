// The scroll bar in the column to the right of a frame.
#pragma once

#include "textui/objects/text_layout.h"

struct ScrollPosition {
  int total_rows;       // More than the frame shows.
  int rows_above;       // Scrolled out at the top.
  int rows_above_last;  // Before the last control on show.
  bool at_end;
};

void DrawFrameScrollBar(const FrameLayout& frame, ScrollPosition position);
void EraseFrameScrollBar(const FrameLayout& frame);
