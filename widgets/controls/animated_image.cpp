#include "widgets/controls/animated_image.h"

namespace {

constexpr uint32_t kTransitionMs = 400;
constexpr uint32_t kTransitionAnimation = 1;

}  // namespace

CAnimatedImage::CAnimatedImage(CView* parent)
    : CLayeredControl(parent),
      animator_(this, GetView(), kTransitionMs, EaseLinear, kTransitionAnimation) {}

void CAnimatedImage::ApplyProperties(const PropertyList& properties) {
  CControl::ApplyProperties(properties);
  GetView()->SetShowImage(false);
  front_layer_->SetShowImage(false);
  SetImageId(style.face_image.normal.id);
  SetPreviousImageId(style.face_image.normal.id);
}

void CAnimatedImage::UpdateVisualState() {
  if (state_ != ControlState::Disabled && !hovered_) SetImageId(style.face_image.normal.id);
}

void CAnimatedImage::SetImageId(uint16_t id) {
  style.face_image.normal.id = id;
  if (id != 0) ShowImage(*back_layer_, style.face_image.normal);
}

void CAnimatedImage::SetPreviousImageId(uint16_t id) {
  if (id != 0) front_layer_->SetImageById(style.face_image.normal.guid, id);
}

void CAnimatedImage::StartTransition() {
  if (animator_.IsRunning()) {
    animator_.Stop();
    OnAnimationFinish(kTransitionAnimation);
  }
  back_layer_->SetShowImage(true);
  front_layer_->SetShowImage(true);
  home_ = Rect::FromSize(back_layer_->GetX(), back_layer_->GetY(), back_layer_->GetWidth(),
                         back_layer_->GetHeight());
  OnAnimationStep(kTransitionAnimation, 0);
  animator_.Start();
}

void CAnimatedImage::OnAnimationStep(uint32_t id, double progress) {
  if (id != kTransitionAnimation) return CControl::OnAnimationStep(id, progress);
  if (transition == Transition::Wipe) {
    front_layer_->SetAlpha(0);
    back_layer_->SetWidth(static_cast<int>(home_.Width() * progress));
    return;
  }
  front_layer_->SetAlpha(static_cast<uint8_t>(kOpaqueAlpha * (1 - progress)));
  back_layer_->SetX(static_cast<int>(home_.right - home_.Width() * progress));
}

void CAnimatedImage::OnAnimationFinish(uint32_t id) {
  if (id != kTransitionAnimation) return;
  front_layer_->SetAlpha(0);
  front_layer_->SetShowImage(false);
  back_layer_->SetX(home_.left);
  back_layer_->SetWidth(home_.Width());
}

void CAnimatedImage::OnClick(const PointerEvent&) {
  if (IsNormal() && IsValidUserId(GetUserId())) SendEvent(WidgetEvent::Commit);
}
