#include "widgets/controls/progress_bar.h"

#include <algorithm>
#include <limits>

#include "widgets/values/setup_value.h"

namespace {

constexpr int kFrame = 1;
constexpr int kInitialBarWidth = 2;
constexpr uint64_t kFull = 100;
constexpr Color kBarColor = 0xFFF08040;
// Far beyond any screen, and safe to compute with.
constexpr uint64_t kWidestBar = std::numeric_limits<int16_t>::max();

}  // namespace

CProgressBar::CProgressBar(CView* parent) : CControl(parent), bar_(CView::Create(ContentView())) {
  bar_->SetPosition(kFrame, kFrame);
  bar_->SetWidth(kInitialBarWidth);
  GetView()->SetBackgroundColor(kWhite);
}

void CProgressBar::ApplyProperties(const PropertyList& properties) {
  CControl::ApplyProperties(properties);
  if (style.background.normal != 0) bar_->SetBackgroundColor(style.background.normal);
}

void CProgressBar::SetValue(Bytes value, uint32_t maximum) {
  CControl::SetValue(std::move(value));
  if (value_.empty()) return;
  const uint64_t done = WidenNumber(LoadUnsigned(value_), ValueType::Uint32);
  const uint64_t percent = done * kFull / (maximum != 0 ? maximum : kFull);
  const uint64_t room = std::max(GetView()->GetWidth() - 2 * kFrame, 0);
  bar_->SetWidth(static_cast<int>(std::min(room * percent / kFull, kWidestBar)));
  bar_->SetBackgroundColor(kBarColor);
}

void CProgressBar::SetState(ControlState state) {
  CControl::SetState(state);
  if (state == ControlState::Disabled && style.background.disabled != 0) {
    bar_->SetBackgroundColor(style.background.disabled);
  }
}

void CProgressBar::OnWidthChanged() {
  CWidget::OnWidthChanged();
  bar_->SetWidth(ContentView()->GetWidth() - kFrame);
}

void CProgressBar::OnHeightChanged() {
  CWidget::OnHeightChanged();
  bar_->SetHeight(ContentView()->GetHeight() - 2 * kFrame);
}
