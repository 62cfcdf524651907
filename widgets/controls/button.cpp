#include "widgets/controls/button.h"

#include "gfx/text/text_label.h"

void CButton::Activate() {
  KeepAlive keep_alive(GetView());
  EmitClick();
  UpdateVisualState();
}

void CButton::EmitClick() {
  ReportPointerLeft();
  if (IsInteractive() || (click_without_focus_ && IsValidUserId(GetUserId())))
    SendEvent(WidgetEvent::Commit);
}

void CButton::ApplyProperties(const PropertyList& properties) {
  CControl::ApplyProperties(properties);
  for (const ItemProperty& property : properties) ApplyButtonProperty(property);
  FinishProperties();
  CView& title = *label_->GetView();
  title.SetSize(GetView()->GetWidth() - title.GetX(), GetView()->GetHeight());
}

void CButton::ApplyButtonProperty(const ItemProperty& property) {
  switch (property.id) {
    case PropertyId::AutoHeight:
      label_->GetView()->SetAutoSize(false);
      text_view_->SetAutoHeight(true);
      break;
    case PropertyId::WrapText:
      label_->GetView()->SetAutoSize(false);
      label_->GetView()->SetAutoHeight(true);
      break;
    case PropertyId::ActivateOnFocus:
      activate_on_focus_ = property.AsFlag();
      break;
    case PropertyId::TextBackground:
      text_background_ = property.AsColor();
      break;
    case PropertyId::ClickWithoutFocus:
      click_without_focus_ = property.AsFlag();
      break;
    case PropertyId::HoverEvents:
      hover_events_ = property.AsFlag();
      break;
    default:
      ApplyTitleProperty(property);
  }
}

void CButton::SetValue(Bytes value) {
  CControl::SetValue(std::move(value));
  ShowTitleOfValue();
}

void CButton::SetText(std::u16string_view title) {
  if (!IsBesideIcon()) return LayOutAlone(title);
  if (text_view_->GetAutoSize()) LayOutBesideIcon(title);
}

void CButton::SetHoverImage(const ImageReference& image) {
  SetImageC(image);
  has_face_.hovered = true;
}

void CButton::SetFocusImage(const ImageReference& image) {
  SetImageB(image);
  has_face_.focused = true;
}

void CButton::UpdateVisualState() {
  CControl::UpdateVisualState();
  ApplyLook(LookOf(GetGreyableState()));
}

void CButton::OnClick(const PointerEvent&) {
  if (!activate_on_focus_) ActivateOnClick();
}

void CButton::OnFocus() {
  KeepAlive keep_alive(GetView());
  CControl::OnFocus();
  if (!activate_on_focus_) {
    ReportNumber(WidgetEvent::FocusGained, 1);
  } else if (IsNormal()) {
    Activate();
  }
  UpdateVisualState();
}

void CButton::OnBlur() {
  KeepAlive keep_alive(GetView());
  CControl::OnBlur();
  hovered_ = false;
  ReportPointerLeft();
  ReportNumber(WidgetEvent::FocusLost, 0);
  UpdateVisualState();
}

void CButton::OnHoverEntered(const PointerEvent& event) {
  CViewDelegate::OnMouseMove(event);
  if (hover_events_) ReportNumber(WidgetEvent::PointerEntered, 0);
}

void CButton::OnHoverLeft(const PointerEvent& event) {
  CViewDelegate::OnMouseLeave(event);
  ReportPointerLeft();
}

void CButton::ReportPointerLeft() {
  if (hover_events_) ReportNumber(WidgetEvent::PointerLeft, 1);
}

void BindInnerButton(CButton& button, const CControl& owner, std::function<void()> action) {
  button.SetUserId(reinterpret_cast<UserId>(&owner));
  button.SetCallback([action = std::move(action)](UserId, WidgetReport report, ByteView) {
    if (report == WidgetEvent::Commit) action();
    return Status::Success;
  });
}
