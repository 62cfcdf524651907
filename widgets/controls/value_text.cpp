#include "widgets/controls/value_text.h"

#include "gfx/text/text_label.h"

namespace {

constexpr int kTrailingSize = 10;
constexpr int kTrailingMargin = 5;
constexpr int kTrailingZoneWidth = 23;
constexpr uint8_t kSelectedAlpha = 100;

}  // namespace

CValueText::CValueText(CView* parent)
    : CTitledControl(parent), trailing_view_(CView::Create(ContentView())) {}

void CValueText::Activate() {
  KeepAlive keep_alive(GetView());
  Request(ValueTextRequest::Activate);
  UpdateVisualState();
}

void CValueText::ApplyProperties(const PropertyList& properties) {
  CControl::ApplyProperties(properties);
  for (const ItemProperty& property : properties) ApplyRowProperty(property);
  if (!IsBesideIcon()) layout_ = TitleLayout::TextOnly;
  FinishProperties();
  label_->GetView()->SetSize(GetView()->GetWidth(), GetView()->GetHeight());
}

void CValueText::ApplyRowProperty(const ItemProperty& property) {
  switch (property.id) {
    case PropertyId::AutoHeight:
      label_->GetView()->SetAutoHeight(property.AsFlag());
      break;
    case PropertyId::TrailingImage:
      trailing_image_ = property.AsImageId();
      break;
    case PropertyId::HotTrailingImage:
      hot_trailing_image_ = property.AsImageId();
      trailing_view_->SetSize(kTrailingSize, kTrailingSize);
      break;
    default:
      ApplyTitleProperty(property);
  }
}

void CValueText::SetValue(Bytes value) {
  CControl::SetValue(std::move(value));
  if (!ShowTitleOfValue()) return;
  trailing_view_->SetPosition(
      ContentView()->GetWidth() - kTrailingMargin - trailing_view_->GetWidth(),
      ContentView()->GetHeight() / 2 - trailing_view_->GetHeight() / 2);
}

void CValueText::UpdateVisualState() {
  const VisualState state = GetVisualState();
  const bool hovered = state == VisualState::Hovered || state == VisualState::HoveredFocused;
  Look look = LookOf(state);
  if (hovered) look.icon = VisualState::Hovered;
  if (LooksSelected(state)) look.text = style.text_color.focused;
  ApplyLook(look);
  if (LooksSelected(state)) text_view_->SetAlpha(kSelectedAlpha);
  UpdateTrailingPicture(hovered);
}

void CValueText::UpdateTrailingPicture(bool hovered) {
  if (!hovered || trailing_image_ == 0 || hot_trailing_image_ == 0)
    return trailing_view_->SetShowImage(false);
  ShowImage(*trailing_view_,
            {style.icon.hovered.guid, hot_ ? hot_trailing_image_ : trailing_image_});
}

bool CValueText::InTrailingZone(const PointerEvent& event) const {
  const int width = ContentView()->GetWidth();
  return event.x > width - kTrailingZoneWidth && event.x <= width && event.y > 0 &&
         event.y <= ContentView()->GetHeight();
}

bool CValueText::InHotBox(const PointerEvent& event) const {
  const int right = ContentView()->GetWidth() - kTrailingMargin;
  const int middle = ContentView()->GetHeight() / 2;
  return event.x > right - kTrailingSize && event.x <= right &&
         event.y > middle - kTrailingSize / 2 && event.y <= middle + kTrailingSize;
}

void CValueText::OnClick(const PointerEvent& event) {
  if (IsNormal() && InTrailingZone(event)) Request(ValueTextRequest::Remove);
}

void CValueText::OnMiddleButton(const PointerEvent& event) {
  if (IsNormal() && !InTrailingZone(event)) Activate();
}

void CValueText::OnMouseMove(const PointerEvent& event) {
  if (!IsNormal()) return;
  const bool was_hot = std::exchange(hot_, InHotBox(event));
  if (!hovered_) return CSimpleControl::OnMouseMove(event);
  if (hot_ != was_hot) UpdateVisualState();
}

void CValueText::OnMouseLeave(const PointerEvent& event) {
  hot_ = false;
  CSimpleControl::OnMouseLeave(event);
}

bool CValueText::OnKey(ControlAction action) {
  if (action == ControlAction::Select) return true;
  switch (GetKeyScanCode()) {
    case efi::kScanDelete:
      Request(ValueTextRequest::Remove);
      return true;
    case efi::kScanF4:
      Request(ValueTextRequest::Activate);
      return true;
    default:
      return CControl::OnKey(action);
  }
}

void CValueText::OnBlur() {
  hot_ = false;
  CSimpleControl::OnBlur();
}
