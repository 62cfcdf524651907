#include "gfx/text/text_layout.h"

#include <algorithm>
#include <cmath>

#include "gfx/canvas/blur.h"
#include "include/core/SkCanvas.h"
#include "include/core/SkPaint.h"

namespace {

constexpr float kCaretHeight = 16;

}  // namespace

void CTextLayout::SetText(std::u16string_view source, TextPaint paint) {
  text_ = ParseColoredText(source);
  paint_ = std::move(paint);
}

float CTextLayout::LineHeight() const {
  return static_cast<float>(paint_.size) * line_spacing + extra_line_spacing;
}

bool CTextLayout::IsSingleLine() const {
  return wrap_mode == WrapMode::SingleLineAtWord || wrap_mode == WrapMode::SingleLineAtCharacter;
}

std::vector<CTextLayout::Line> CTextLayout::Break(bool at_characters, bool first_only) const {
  std::vector<Line> lines;
  if (rect.Width() <= 0) return lines;
  const auto measure_line = at_characters ? CountCharsThatFit : FindLineBreak;
  const std::optional<HangingCell> hanging = FindHangingCell();
  size_t start = hanging ? hanging->start : 0;
  const int width = rect.Width() - (hanging ? hanging->x : 0);
  do {
    const size_t end = start + measure_line(DisplayText().substr(start), paint_, width);
    // The first line also holds the cells in front of a hanging one.
    lines.emplace_back(lines.empty() ? 0 : start, end);
    start = end;
  } while (start < text_.text.size() && !first_only);
  return lines;
}

std::optional<CTextLayout::HangingCell> CTextLayout::FindHangingCell() const {
  const size_t last_tab = DisplayText().rfind(u'\t');
  if (last_tab == std::u16string_view::npos) return std::nullopt;
  const auto tabs = static_cast<size_t>(std::ranges::count(DisplayText(), u'\t'));
  if (tabs > tab_stops.size()) return std::nullopt;
  const TabStop& stop = tab_stops[tabs - 1];
  if (stop.alignment != TextAlignment::Left || stop.x <= 0 || stop.x >= rect.Width()) {
    return std::nullopt;
  }
  return HangingCell{last_tab + 1, stop.x};
}

std::vector<CTextLayout::Line> CTextLayout::BreakLines() const {
  return Break(wrap_mode == WrapMode::Characters || wrap_mode == WrapMode::SingleLineAtCharacter,
               IsSingleLine());
}

float CTextLayout::GetHeight() const {
  return static_cast<float>(Break(wrap_mode == WrapMode::Characters, false).size()) * LineHeight();
}

// Returns the top of the first line. A centred text that is too tall loses its last lines, rather
// than half of its first and last.
float CTextLayout::PlaceLines(std::vector<Line>& lines) const {
  const auto height = static_cast<float>(rect.Height());
  if (placement == VerticalPlacement::Center && LineHeight() > 0) {
    const float fitting = std::max(1.0f, std::floor((height + extra_line_spacing) / LineHeight()));
    if (fitting < static_cast<float>(lines.size())) lines.resize(static_cast<size_t>(fitting));
  }
  const float spare = height - static_cast<float>(lines.size()) * LineHeight();
  const auto top = static_cast<float>(rect.top);
  if (placement == VerticalPlacement::Center) return top + spare / 2;
  return placement == VerticalPlacement::Bottom ? top + spare : top;
}

float CTextLayout::Baseline(float first_baseline, size_t line) const {
  return std::round(first_baseline + static_cast<float>(line) * LineHeight());
}

void CTextLayout::Draw(SkCanvas& canvas) const {
  std::vector<Line> lines = BreakLines();
  if (lines.empty()) return;
  const FontMetrics metrics = GetFontMetrics(paint_);
  const float first_baseline = PlaceLines(lines) - metrics.ascent;
  const auto x = static_cast<float>(rect.left + rect.Width() * static_cast<int>(paint_.anchor) / 2);

  for (size_t i = 0; i < lines.size(); ++i) {
    const float baseline = Baseline(first_baseline, i);
    if (i > 0 && baseline + metrics.ascent >= static_cast<float>(rect.bottom)) break;
    if (baseline + metrics.descent + metrics.leading > 0) DrawLine(canvas, lines[i], x, baseline);
  }
  if (caret) DrawCaret(canvas, lines, x, first_baseline);
}

// A line is cut into cells at its tabs. A tab past the last stop is a space, as it is measured.
void CTextLayout::DrawLine(SkCanvas& canvas, const Line& line, float x, float baseline) const {
  if (const std::optional<HangingCell> hanging = FindHangingCell();
      hanging && line.start > hanging->start) {
    x = static_cast<float>(rect.left + hanging->x);
  }
  size_t start = line.start;
  for (size_t tab = 0;; ++tab) {
    const size_t end = std::min(DisplayText().find(u'\t', start), line.end);
    x = DrawRange(canvas, start, end, tab == 0 ? x : CellX(tab - 1, start, end, x), baseline);
    if (end >= line.end) return;
    start = end + 1;
  }
}

float CTextLayout::CellX(size_t tab, size_t start, size_t end, float pen) const {
  if (tab >= tab_stops.size()) return pen + static_cast<float>(MeasureTextRange(u" ", paint_));
  const TabStop& stop = tab_stops[tab];
  auto x = static_cast<float>(rect.left + stop.x);
  if (stop.alignment == TextAlignment::Right) {
    x -= static_cast<float>(MeasureTextRange(DisplayText().substr(start, end - start), paint_));
  }
  return x;
}

// Returns where the pen stands after the range.
float CTextLayout::DrawRange(SkCanvas& canvas, size_t start, size_t end, float x,
                             float baseline) const {
  TextPaint paint = paint_;
  size_t position = start;
  const auto draw_up_to = [&](size_t up_to) {
    if (up_to <= position) return;
    x += static_cast<float>(
        DrawTextLine(canvas, DisplayText().substr(position, up_to - position), x, baseline, paint));
    position = up_to;
  };
  for (const ColorChange& change : text_.changes) {
    if (!use_escape_colors || change.position >= end) break;
    draw_up_to(change.position);
    paint.color = change.color;
  }
  draw_up_to(end);
  return x;
}

void CTextLayout::DrawCaret(SkCanvas& canvas, const std::vector<Line>& lines, float x,
                            float first_baseline) const {
  if (*caret > lines.back().end) return;
  const auto holder = std::ranges::upper_bound(lines, *caret, {}, &Line::start) - 1;
  size_t line = holder - lines.begin();
  const std::u16string_view before = DisplayText().substr(holder->start, *caret - holder->start);
  if (before.ends_with(u'\n')) {
    ++line;
  } else {
    x += static_cast<float>(MeasureTextRange(before, paint_));
  }

  SkPaint ink;
  ink.setColor(paint_.color);
  SetBlur(ink, paint_.blur_radius, paint_.blur_style);
  // After a text that fills its view exactly, the caret takes the last column.
  x = std::min(x, static_cast<float>(rect.right - 1));
  canvas.drawRect(
      SkRect::MakeXYWH(x, Baseline(first_baseline, line) - kCaretHeight, 1, kCaretHeight), ink);
}
