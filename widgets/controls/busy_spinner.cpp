#include "widgets/controls/busy_spinner.h"

#include <iterator>

#include "widgets/controls/drawing.h"

namespace {

constexpr uint32_t kFrameAnimation = 1;
constexpr uint32_t kInitialFrameMs = 50;
constexpr uint32_t kFrameMsBySpeed[] = {33, 33, 33, 33, 500, 62};

}  // namespace

CBusySpinner::CBusySpinner(CView* parent)
    : CControl(parent), animator_(this, GetView(), kInitialFrameMs, EaseLinear, kFrameAnimation) {
  animator_.auto_reverse = true;
}

void CBusySpinner::SetSpeed(Speed speed) {
  const auto index = static_cast<size_t>(speed);
  if (index >= std::size(kFrameMsBySpeed)) return;
  animator_.duration_ms = kFrameMsBySpeed[index];
  if (speed == Speed::SixFrames) frames_ = kSixFrames;
  if (speed == Speed::TenFrames) frames_ = kTenFrames;
  frame_ %= frames_.count;
}

void CBusySpinner::SetRunning(bool running) {
  if (running) {
    animator_.Start();
  } else {
    animator_.Stop();
  }
  GetView()->RequestUpdate();
}

void CBusySpinner::SetFixedImage(uint16_t id) {
  if (std::exchange(fixed_image_, id) != id) GetView()->RequestUpdate();
}

uint16_t CBusySpinner::ShownImage() const {
  return fixed_image_ != 0 ? fixed_image_ : frames_.first_id - frame_;
}

void CBusySpinner::OnDraw(SkCanvas& canvas) {
  CWidget::OnDraw(canvas);
  DrawImageOverView(canvas, {style.face_image.normal.guid, ShownImage()}, *GetView());
}

void CBusySpinner::OnAnimationStep(uint32_t id, double progress) {
  if (id != kFrameAnimation) CControl::OnAnimationStep(id, progress);
}

void CBusySpinner::OnAnimationFinish(uint32_t id) {
  if (id != kFrameAnimation) return;
  frame_ = (frame_ + 1) % frames_.count;
  if (fixed_image_ == 0) GetView()->RequestUpdate();
}
