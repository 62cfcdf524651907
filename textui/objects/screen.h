// The text screen as the text-mode classes see it: its size and the glyphs that they draw with.
#pragma once

#include <cstdint>

#include "engine/post/text_screen.h"

constexpr char16_t kArrowUpGlyph = u'▲';
constexpr char16_t kArrowDownGlyph = u'▼';
constexpr char16_t kArrowLeftGlyph = u'◄';
constexpr char16_t kArrowRightGlyph = u'►';
constexpr char16_t kFullBlockGlyph = u'█';
constexpr char16_t kShadeGlyph = u'░';
constexpr char16_t kLeftJointGlyph = u'├';
constexpr char16_t kRightJointGlyph = u'┤';
constexpr char16_t kLineGlyph = u'─';

int ScreenColumns();
int ScreenRows();

// Draws the glyph `count` times in a row; nothing for a count below 1.
void DrawGlyphs(int column, int row, char16_t glyph, int count, uint8_t attribute);

// Draws a line between the two sides of a box that is `width` wide, keeping the cells' colours.
void DrawSeparator(int column, int row, int width);

// Puts the console cursor's visibility back when it goes out of scope.
class ScopedCursor {
 public:
  ScopedCursor();
  ScopedCursor(const ScopedCursor&) = delete;
  ScopedCursor& operator=(const ScopedCursor&) = delete;
  ~ScopedCursor();

  void Place(int column, int row, uint8_t attribute, bool visible);

 private:
  bool was_visible_ = false;
};
