#include "textui/objects/screen.h"

#include <string>

#include "engine/post/text_drawing.h"
#include "platform/base/firmware.h"

int ScreenColumns() {
  return static_cast<int>(TextScreen().columns);
}

int ScreenRows() {
  return static_cast<int>(TextScreen().rows);
}

void DrawGlyphs(int column, int row, char16_t glyph, int count, uint8_t attribute) {
  if (count > 0) DrawString(column, row, std::u16string(count, glyph), attribute);
}

void DrawSeparator(int column, int row, int width) {
  DrawGlyphs(column, row, kLeftJointGlyph, 1, kKeepAttribute);
  DrawGlyphs(column + 1, row, kLineGlyph, width - 2, kKeepAttribute);
  DrawGlyphs(column + width - 1, row, kRightJointGlyph, 1, kKeepAttribute);
}

ScopedCursor::ScopedCursor() {
  if (const auto* console = SystemTable().console_out) was_visible_ = console->mode->cursor_visible;
}

ScopedCursor::~ScopedCursor() {
  if (auto* console = SystemTable().console_out) console->EnableCursor(console, was_visible_);
}

void ScopedCursor::Place(int column, int row, uint8_t attribute, bool visible) {
  auto* console = SystemTable().console_out;
  if (!console) return;
  console->SetAttribute(console, attribute);
  console->SetCursorPosition(console, column, row);
  console->EnableCursor(console, visible);
}
