// Draws a text in its own view, in the view's text colour, and can size the view to the text.
// Owners configure a label through its public fields, then call SetText or request an update.
// Like any view, the label's shows nothing until it has content: set its text colour.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/text/text_layout.h"
#include "gfx/view/view_delegate.h"
#include "platform/uefi/guid.h"

class CTextLabel : public CViewDelegate {
 public:
  static constexpr char kTag[] = "CTextLabel";

  explicit CTextLabel(CView* parent);

  // Copies the text, which may hold colour escapes. With the view's auto size, auto height or auto
  // width set (tried in this order), the view is resized to it.
  void SetText(std::u16string_view text);
  const std::u16string& GetText() const { return text_; }
  // The font, size and colour that the label draws with, for measuring.
  TextPaint Paint() const;

  void OnDraw(SkCanvas& canvas) override;

  // Pixels; 0 or less means 12.
  int font_size = 18;
  // One of the setup fonts; none, or an unknown one, means the first.
  std::optional<Guid> font_guid;
  VerticalPlacement vertical_placement = VerticalPlacement::Center;
  // Several lines are placed by the width of the whole text as one line.
  TextAlignment horizontal_alignment = TextAlignment::Left;
  bool multi_line = true;
  // Lines break at words rather than at characters.
  bool word_wrap = true;
  float line_spacing = 1.0f;
  float extra_line_spacing = 4.0f;
  int horizontal_margin = 0;
  int vertical_margin = 0;
  int left_inset = 0;
  int right_inset = 0;
  bool text_blur = false;
  int text_blur_radius = 0;
  // The shadow is drawn while the view's shadow flag is set.
  int shadow_distance = 4;
  Color shadow_color = kBlack;
  std::vector<TabStop> tab_stops;
  bool caret_visible = false;
  // A position in the text without its escapes.
  size_t caret_index = 0;

 private:
  WrapMode GetWrapMode() const;
  Rect TextArea(const CView& view) const;
  CTextLayout MakeLayout(const TextPaint& paint, const CView& area) const;
  int ShadowAllowance() const;
  int FittingWidth(const CTextLayout& layout) const;
  int FittingHeight(const CTextLayout& layout) const;
  void ResizeViewToText();
  CTextLayout PlacedLayout(const TextPaint& paint) const;
  void DrawShadow(SkCanvas& canvas) const;

  std::u16string text_;
};
