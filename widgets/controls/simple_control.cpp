#include "widgets/controls/simple_control.h"

#include "gfx/canvas/screen_scale.h"
#include "gfx/text/text_label.h"

void CSimpleControl::OnMouseMove(const PointerEvent& event) {
  if (!IsNormal() || hovered_) return;
  CControl::OnMouseMove(event);
  UpdateVisualState();
  OnHoverEntered(event);
}

void CSimpleControl::OnMouseLeave(const PointerEvent& event) {
  // One that was disabled under the pointer must still drop its hover and the hand cursor.
  if (!IsNormal() && !hovered_) return;
  CControl::OnMouseLeave(event);
  UpdateVisualState();
  OnHoverLeft(event);
}

void CSimpleControl::OnFocus() {
  CControl::OnFocus();
  UpdateVisualState();
}

void CSimpleControl::OnBlur() {
  CControl::OnBlur();
  UpdateVisualState();
}

void CSimpleControl::SetState(ControlState state) {
  CControl::SetState(state);
  if (state != ControlState::Hidden) UpdateVisualState();
}

bool CSimpleControl::ActivateOnEnter(ControlAction action) {
  if (action != ControlAction::Select) return CControl::OnKey(action);
  Activate();
  return true;
}

void CSimpleControl::ActivateOnClick() {
  if (IsNormal()) Activate();
}

void CSimpleControl::Report(WidgetEvent event, ByteView value) {
  if (IsInteractive()) SendEvent(event, value);
}

void CSimpleControl::ApplyFont(CTextLabel& label) const {
  if (style.font_guid) label.font_guid = style.font_guid;
  if (style.font_size != 0) label.font_size = style.font_size;
}

void CSimpleControl::AdoptViewBackground() {
  if (style.background.normal == 0) style.background.normal = GetView()->GetBackgroundColor();
}

void CSimpleControl::FitLabelWidth(const CTextLabel& label) {
  CWidget::OnWidthChanged();
  if (!label.GetView()->GetAutoWidth()) label.GetView()->SetWidth(ContentView()->GetWidth());
}

void CSimpleControl::FitLabelHeight(const CTextLabel& label) {
  CWidget::OnHeightChanged();
  if (!label.GetView()->GetAutoHeight()) label.GetView()->SetHeight(ContentView()->GetHeight());
}

void CSimpleControl::FollowLabelSize(const CTextLabel& label, bool has_text, int minimum_height) {
  const CView& text = *label.GetView();
  CView& view = *GetView();
  if (text.GetAutoHeight()) {
    const int needed = text.GetHeight() + view.GetMarginY();
    const int height = needed > minimum_height ? needed + 2 * vertical_inset : minimum_height;
    view.SetHeight(has_text ? height : 0);
  }
  if (text.GetAutoWidth())
    view.SetWidth(has_text ? text.GetWidth() + view.GetMarginX() + 2 * horizontal_inset : 0);
}

CTextLabel* CreateTextLabel(CView* parent, int design_font_size, Color color) {
  CTextLabel* label = Create<CTextLabel>(parent);
  label->font_size = ScaleY(design_font_size);
  label->GetView()->SetTextColor(color);
  return label;
}

void KeepToOneLine(CTextLabel& label) {
  label.multi_line = false;
  label.word_wrap = false;
}

void ChangeText(CTextLabel& label, std::u16string_view text) {
  if (label.GetText() != text) label.SetText(text);
}

void ChangeTextColor(CView& view, Color color) {
  if (color != 0 && color != view.GetTextColor()) view.SetTextColor(color);
}

void ChangeBackground(CView& view, Color color) {
  if (color != view.GetBackgroundColor()) view.SetBackgroundColor(color);
}

void ShowImage(CView& view, const ImageReference& image) {
  view.SetShowImage(true);
  view.SetImage(image);
}
