#include "textui/application/scroll_bar.h"

#include <algorithm>

#include "textui/objects/screen.h"

namespace {

constexpr uint8_t kBarAttribute = 0x71;

void DrawCell(const FrameLayout& frame, int row, char16_t glyph) {
  DrawGlyphs(frame.left + frame.width, frame.top + row, glyph, 1, kBarAttribute);
}

// In rows from the frame's top; the row of the upper arrow is 0.
struct Thumb {
  int first;
  int length;
};

Thumb ThumbOf(int frame_height, const ScrollPosition& position) {
  const int rows = frame_height - 1;
  const int track = rows - 2;

  // One row too many would give a thumb that fills the track and cannot be seen to move.
  const bool one_row_over = position.total_rows == frame_height;
  const int total = position.total_rows + (one_row_over ? 1 : 0);
  int start = rows * position.rows_above / total;
  int end = rows * position.rows_above_last / total;
  int length = rows * (rows - 1) / total;
  if (one_row_over && (position.at_end || position.rows_above > 0)) {
    start = position.rows_above;
    end = start + length + 1;
  }

  if (end - start < 2 || length == 0) length = 1;
  return {std::min(start, track - length) + 1, length};
}

}  // namespace

void DrawFrameScrollBar(const FrameLayout& frame, ScrollPosition position) {
  const int last_row = frame.height - 2;
  const Thumb thumb = ThumbOf(frame.height, position);
  DrawCell(frame, 0, kArrowUpGlyph);
  for (int row = 1; row < last_row; ++row) {
    const bool on_thumb = row >= thumb.first && row < thumb.first + thumb.length;
    DrawCell(frame, row, on_thumb ? kFullBlockGlyph : kShadeGlyph);
  }
  DrawCell(frame, last_row, kArrowDownGlyph);
}

void EraseFrameScrollBar(const FrameLayout& frame) {
  for (int row = 0; row < frame.height - 1; ++row) DrawCell(frame, row, u' ');
}
