// Breaks a text into lines inside a rectangle and draws them, with their colours and a caret.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "gfx/text/colored_text.h"
#include "gfx/text/text_paint.h"

enum class WrapMode : uint8_t {
  SingleLineAtWord = 0,
  Words = 1,
  SingleLineAtCharacter = 2,
  Characters = 3,
};

enum class VerticalPlacement : uint8_t { Top = 0, Center = 1, Bottom = 2 };

// Where the cell after a tab goes: from `x` onwards, or ending at `x` (Right), in pixels from the
// left of the rectangle.
struct TabStop {
  int x = 0;
  TextAlignment alignment = TextAlignment::Left;
};

class CTextLayout {
 public:
  // Units of the display text; `end` includes the blanks or the line feed that ended the line.
  struct Line {
    size_t start = 0;
    size_t end = 0;
  };

  void SetText(std::u16string_view source, TextPaint paint);
  // The text without its colour escapes.
  std::u16string_view DisplayText() const { return text_.text; }
  int GetWidthAsOneLine() const { return MeasureTextRange(text_.text, paint_); }

  float LineHeight() const;
  // The lines that the wrap mode draws, whatever the rectangle's height. An empty text has one,
  // and a rectangle without width none.
  std::vector<Line> BreakLines() const;
  // The height of the whole text when it is wrapped, also in the single-line modes.
  float GetHeight() const;
  void Draw(SkCanvas& canvas) const;

  Rect rect;
  float line_spacing = 1.0f;
  float extra_line_spacing = 0.0f;
  WrapMode wrap_mode = WrapMode::Words;
  VerticalPlacement placement = VerticalPlacement::Top;
  std::optional<size_t> caret;
  // Off for a shadow, which has one colour.
  bool use_escape_colors = true;
  // The n-th tab of a line moves to the n-th stop; a tab beyond them continues where the text is.
  // When the text's last tab has a left stop, what follows it wraps in that column.
  std::vector<TabStop> tab_stops;

 private:
  // The text after the last tab, where it wraps in a column of its own.
  struct HangingCell {
    size_t start = 0;
    int x = 0;
  };

  std::vector<Line> Break(bool at_characters, bool first_only) const;
  std::optional<HangingCell> FindHangingCell() const;
  bool IsSingleLine() const;
  float PlaceLines(std::vector<Line>& lines) const;
  float Baseline(float first_baseline, size_t line) const;
  void DrawLine(SkCanvas& canvas, const Line& line, float x, float baseline) const;
  float CellX(size_t tab, size_t start, size_t end, float pen) const;
  float DrawRange(SkCanvas& canvas, size_t start, size_t end, float x, float baseline) const;
  void DrawCaret(SkCanvas& canvas, const std::vector<Line>& lines, float x,
                 float first_baseline) const;

  ColoredText text_;
  TextPaint paint_;
};
