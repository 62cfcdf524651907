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

// The bar's rows are the frame's less its blank line: an arrow at each end, the track between.
int BarRows(int frame_height) {
  return frame_height - 1;
}

// One row too many would give a thumb that fills the track and cannot be seen to move.
bool IsOneRowOver(int frame_height, const ScrollPosition& position) {
  return position.total_rows == frame_height;
}

// The rows of the bar that the thumb spans, arrows counted, before the thumb is kept to the track.
struct Extent {
  int start;
  int end;
  int length;
};

// The parts of the content scaled to the bar; with one row over, the content counts a row more.
Extent ProportionalExtent(int frame_height, const ScrollPosition& position) {
  const int bar_rows = BarRows(frame_height);
  const int total = position.total_rows + (IsOneRowOver(frame_height, position) ? 1 : 0);
  const auto scaled = [&](int rows) { return bar_rows * rows / total; };
  return {.start = scaled(position.rows_above),
          .end = scaled(position.rows_above_last),
          .length = scaled(bar_rows - 1)};
}

// With one row over, a thumb that has left the top moves a whole row for each row scrolled.
bool MovesByRows(int frame_height, const ScrollPosition& position) {
  return IsOneRowOver(frame_height, position) && (position.at_end || position.rows_above > 0);
}

Extent ExtentMovedByRows(const Extent& proportional, const ScrollPosition& position) {
  const int start = position.rows_above;
  return {.start = start, .end = start + proportional.length + 1, .length = proportional.length};
}

// A thumb that would span less than two rows, or come out empty, is one row long.
int ShownLength(const Extent& extent) {
  const bool too_short = extent.end - extent.start < 2 || extent.length == 0;
  return too_short ? 1 : extent.length;
}

Thumb ThumbOf(int frame_height, const ScrollPosition& position) {
  const Extent proportional = ProportionalExtent(frame_height, position);
  const Extent extent = MovesByRows(frame_height, position)
                            ? ExtentMovedByRows(proportional, position)
                            : proportional;
  const int length = ShownLength(extent);
  // Below the upper arrow, and ending no lower than the track does.
  const int track_rows = BarRows(frame_height) - 2;
  return {std::min(extent.start, track_rows - length) + 1, length};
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
