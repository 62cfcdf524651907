#include "gfx/text/text_label.h"

#include "gfx/text/setup_fonts.h"

namespace {

// Room for the descenders of the last line.
constexpr int kExtraHeight = 4;
// The shadow's offset and blur are this much less than its distance.
constexpr int kShadowClearance = 2;

}  // namespace

CTextLabel::CTextLabel(CView* parent) {
  SetTag(kTag);
  CreateView(parent);
}

void CTextLabel::SetText(std::u16string_view text) {
  if (text.empty() && text_.empty()) return;
  text_ = text;
  ResizeViewToText();
  GetView()->RequestUpdate();
}

TextPaint CTextLabel::Paint() const {
  TextPaint paint;
  paint.typeface = LoadedFontTable::GetInstance().Choose(font_guid);
  if (font_size > 0) paint.size = font_size;
  paint.color = GetView()->GetTextColor();
  if (text_blur) {
    paint.blur_radius = text_blur_radius;
    paint.blur_style = GetView()->GetBlurStyle();
  }
  return paint;
}

WrapMode CTextLabel::GetWrapMode() const {
  if (multi_line) return word_wrap ? WrapMode::Words : WrapMode::Characters;
  return word_wrap ? WrapMode::SingleLineAtWord : WrapMode::SingleLineAtCharacter;
}

Rect CTextLabel::TextArea(const CView& view) const {
  return Rect::FromSize(left_inset + horizontal_margin, vertical_margin,
                        view.GetWidth() - 2 * horizontal_margin - right_inset,
                        view.GetHeight() - 2 * vertical_margin);
}

CTextLayout CTextLabel::MakeLayout(const TextPaint& paint, const CView& area) const {
  CTextLayout layout;
  layout.SetText(text_, paint);
  layout.rect = TextArea(area);
  layout.line_spacing = line_spacing;
  layout.extra_line_spacing = extra_line_spacing;
  layout.wrap_mode = GetWrapMode();
  layout.placement = vertical_placement;
  layout.tab_stops = tab_stops;
  return layout;
}

int CTextLabel::ShadowAllowance() const {
  return GetView()->GetShadow() ? 2 * shadow_distance : 0;
}

int CTextLabel::FittingWidth(const CTextLayout& layout) const {
  return layout.GetWidthAsOneLine() + 2 * horizontal_margin - right_inset + ShadowAllowance();
}

int CTextLabel::FittingHeight(const CTextLayout& layout) const {
  return static_cast<int>(layout.GetHeight()) + 2 * vertical_margin + kExtraHeight +
         ShadowAllowance();
}

void CTextLabel::ResizeViewToText() {
  CView& view = *GetView();
  if (view.GetAutoSize()) {
    const CTextLayout layout = MakeLayout(Paint(), view.GetParent() ? *view.GetParent() : view);
    view.SetHeight(FittingHeight(layout));
    view.SetWidth(FittingWidth(layout));
  } else if (view.GetAutoHeight()) {
    view.SetHeight(FittingHeight(MakeLayout(Paint(), view)));
  } else if (view.GetAutoWidth()) {
    view.SetWidth(FittingWidth(MakeLayout(Paint(), view)));
  }
}

void CTextLabel::OnDraw(SkCanvas& canvas) {
  if (text_.empty() && !caret_visible) return;
  if (GetView()->GetShadow() && !text_.empty()) DrawShadow(canvas);
  PlacedLayout(Paint()).Draw(canvas);
}

void CTextLabel::DrawShadow(SkCanvas& canvas) const {
  const int offset = shadow_distance - kShadowClearance;
  TextPaint paint = Paint();
  paint.color = shadow_color;
  paint.blur_radius = offset;
  paint.blur_style = BlurStyle::Normal;
  CTextLayout layout = PlacedLayout(paint);
  layout.rect = layout.rect.Moved(offset, offset);
  layout.use_escape_colors = false;
  layout.Draw(canvas);
}

CTextLayout CTextLabel::PlacedLayout(const TextPaint& paint) const {
  CTextLayout layout = MakeLayout(paint, *GetView());
  if (horizontal_alignment == TextAlignment::Center) {
    layout.rect.left = (GetView()->GetWidth() - layout.GetWidthAsOneLine()) / 2;
  } else if (horizontal_alignment == TextAlignment::Right) {
    layout.rect.left = layout.rect.right - layout.GetWidthAsOneLine();
  }
  // A text that is wider than the view would lose its beginning.
  if (horizontal_alignment != TextAlignment::Left) layout.rect.left = std::max(layout.rect.left, 0);
  if (caret_visible) layout.caret = std::min(caret_index, layout.DisplayText().size());
  return layout;
}
