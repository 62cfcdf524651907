#include "engine/post/post_messages.h"

#include <algorithm>

#include "engine/post/text_drawing.h"

namespace {

// Moves the rows that were printed before the area had its place down to row `top`. When they do
// not all fit, the oldest are dropped.
void MovePrintedRows(size_t top) {
  TextScreenState& screen = TextScreen();
  PostMessageArea& area = PostArea();
  const size_t printed = std::min(area.cursor_row, screen.rows);
  const size_t kept = std::min(printed, screen.rows - top);
  const size_t source = (printed - kept) * screen.columns;
  const size_t target = top * screen.columns;
  area.cursor_row = top + kept;
  if (source == target) return;

  const auto before = SaveTextScreen();
  TextScreenImage& image = screen.active;
  const size_t cells = kept * screen.columns;
  std::fill_n(image.characters.begin() + source, cells, u' ');
  std::fill_n(image.attributes.begin() + source, cells, kGreyOnBlack);
  std::copy_n(before->characters.begin() + source, cells, image.characters.begin() + target);
  std::copy_n(before->attributes.begin() + source, cells, image.attributes.begin() + target);
}

// How much of `piece`, which holds no line break, goes on a row that has `room` cells left: all of
// it when it fits, escapes included, else the whole characters that fit.
size_t PieceLength(std::u16string_view piece, size_t room, bool row_start) {
  if (ShownColumns(piece) <= room) return piece.size();
  const size_t fitting = FittingLength(piece, room);
  // A character wider than the whole row still goes on it, or the text would never end.
  if (fitting == 0 && row_start) return FirstCharacterLength(piece);
  return fitting;
}

// Draws the text from the cursor on, and leaves the cursor behind it. The cursor counts cells.
void DrawAtCursor(std::u16string_view text, bool new_line) {
  PostMessageArea& area = PostArea();
  const size_t rows = TextScreen().rows;
  const size_t right = new_line ? area.right : TextScreen().columns;
  while (true) {
    const size_t column = area.cursor_column;
    std::u16string_view piece = text.substr(0, text.find_first_of(u"\r\n"));
    piece = piece.substr(0, PieceLength(piece, right - std::min(column, right), column == 0));

    if (new_line && area.cursor_row >= rows) {
      ScrollPostMessageArea();
      area.cursor_row = rows - 1;
    }
    DrawString(column, area.cursor_row, piece, area.attribute);
    area.cursor_column = column + ShownColumns(piece);
    text.remove_prefix(piece.size());
    if (text.empty()) return;

    area.cursor_column = 0;
    if (text.starts_with(u"\r\n")) text.remove_prefix(1);
    if (text.front() != u'\r') ++area.cursor_row;
    if (text.front() == u'\r' || text.front() == u'\n') text.remove_prefix(1);
  }
}

}  // namespace

PostMessageArea& PostArea() {
  static PostMessageArea area;
  return area;
}

void PrintPostText(std::u16string_view text, bool new_line) {
  PostMessageArea& area = PostArea();
  if (new_line && area.cursor_row > area.bottom) {
    ScrollPostMessageArea();
    area.cursor_row = area.bottom;
    area.cursor_column = area.left;
  }
  DrawAtCursor(text, new_line);
  if (area.placed) {
    MarkRowsDirty(area.top, area.cursor_row);
    FlushScreen();
  }

  if (new_line) {
    area.cursor_column = area.left;
    area.cursor_row = std::min(area.cursor_row + 1, TextScreen().rows);
    return;
  }
  if (area.cursor_column > TextScreen().columns) area.cursor_column %= TextScreen().columns;
  if (area.cursor_row > area.bottom) {
    ScrollPostMessageArea();
    area.cursor_row = area.bottom;
  }
}

void ScrollPostMessageArea() {
  TextScreenState& screen = TextScreen();
  const PostMessageArea& area = PostArea();
  const size_t bottom = std::min(area.bottom, screen.rows - 1);
  if (area.top >= bottom) return;
  TextScreenImage& image = screen.active;
  for (size_t column = area.left; column < std::min(area.right, screen.columns); ++column) {
    size_t cell = area.top * screen.columns + column;
    for (; cell < bottom * screen.columns; cell += screen.columns) {
      image.characters[cell] = image.characters[cell + screen.columns];
      image.attributes[cell] = image.attributes[cell + screen.columns];
    }
    image.characters[cell] = u' ';
  }
}

void SetPostMessageArea(size_t top) {
  PostMessageArea& area = PostArea();
  if (!area.placed) {
    area.top = std::min(top, TextScreen().rows - 1);
    MovePrintedRows(area.top);
    area.bottom = std::min(area.bottom, TextScreen().rows);
    area.right = std::min(area.right, TextScreen().columns);
    area.placed = true;
  }
  if (area.cursor_row <= area.top) return;
  MarkRowsDirty(area.top, area.cursor_row - 1);
  FlushScreen();
}
