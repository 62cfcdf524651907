// Measures and draws UTF-16 text, following the fallback chain for each character.
#pragma once

#include <cstddef>
#include <string_view>

#include "gfx/canvas/geometry.h"
#include "gfx/text/typeface.h"
#include "gfx/view/view.h"

class SkCanvas;

enum class TextAlignment : uint8_t { Left = 0, Center = 1, Right = 2 };

struct TextPaint {
  static constexpr int kDefaultSize = 12;

  // Null for the labels' default font.
  Ref<Typeface> typeface;
  int size = kDefaultSize;
  Color color = kBlack;
  // Where a line starts in the rectangle of a CTextLayout: at its left, middle or right.
  TextAlignment anchor = TextAlignment::Left;
  // No blur when 0 or less.
  int blur_radius = 0;
  BlurStyle blur_style = BlurStyle::Normal;
};

struct FontMetrics {
  float ascent = 0;  // Negative.
  float descent = 0;
  float leading = 0;
};

FontMetrics GetFontMetrics(const TextPaint& paint);

// The width in pixels of `text` as one line.
int MeasureTextRange(std::u16string_view text, const TextPaint& paint);
// The units up to and including the character that reaches `width`, with the marks that belong
// to it.
size_t CountCharsThatFit(std::u16string_view text, const TextPaint& paint, int width);
// The units of the first word-wrapped line, with the blanks or the line feed that end it.
size_t FindLineBreak(std::u16string_view text, const TextPaint& paint, int width);
// Whether some font of the chain has each character.
bool HasAllGlyphs(std::u16string_view text, const TextPaint& paint);

// Draws one line from (x, baseline) and returns its width.
int DrawTextLine(SkCanvas& canvas, std::u16string_view text, float x, float baseline,
                 const TextPaint& paint);
