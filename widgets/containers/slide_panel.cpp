#include "widgets/containers/slide_panel.h"

#include "gfx/input/input_manager.h"
#include "widgets/containers/navigation.h"
#include "widgets/layouts/box_layout.h"

namespace {

constexpr uint32_t kSlideAnimation = 1;
constexpr uint32_t kSlideMs = 700;
constexpr int kHotCornerSize = 20;

}  // namespace

CSlidePanelContainer::CSlidePanelContainer(CView* parent)
    : CControl(parent),
      panel_(CView::Create(ContentView())),
      animator_(this, GetView(), kSlideMs, EaseInCubic, kSlideAnimation) {
  panel_->SetLayout(MakeRef<CBoxLayout>(Axis::X));
  panel_->SetVisible(false);
}

void CSlidePanelContainer::ApplyProperties(const PropertyList& properties) {
  CControl::ApplyProperties(properties);
  CLayout& layout = *panel_->GetLayout();
  if (const auto axis = AxisOfOrientation(style.orientation)) {
    layout.SetOrientation(axis == Axis::Y);
    layout.SetStart(ScaleOn(*axis, style.list_start));
    layout.SetGap(ScaleOn(*axis, style.list_gap));
  }
  if (const auto face = style.Face(VisualState::Normal)) {
    panel_->SetShowImage(true);
    panel_->SetImage(*face);
  }
  layout.Layout(panel_);
}

void CSlidePanelContainer::OnWidthChanged() {
  CControl::OnWidthChanged();
  ResizeOn(Axis::X, *panel_, ContentView()->GetWidth());
}

void CSlidePanelContainer::OnHeightChanged() {
  CControl::OnHeightChanged();
  ResizeOn(Axis::Y, *panel_, ContentView()->GetHeight());
}

void CSlidePanelContainer::OnMouseMove(const PointerEvent& event) {
  if (open_ || animator_.IsRunning()) return;
  const Rect bounds = GetView()->GetBounds();
  if (event.screen_x >= bounds.right - kHotCornerSize &&
      event.screen_y <= bounds.top + kHotCornerSize) {
    StartSlide(true);
  }
}

void CSlidePanelContainer::OnMouseLeave(const PointerEvent& event) {
  if (open_ && !animator_.IsRunning() && event.screen_x < GetView()->GetAbsX()) StartSlide(false);
}

void CSlidePanelContainer::StartSlide(bool open) {
  const CView& view = *GetView();
  if (!home_) home_ = Point{view.GetX(), view.GetY()};
  const Point outside{home_->x + view.GetWidth(), home_->y};
  slide_ = open ? Slide{outside, *home_} : Slide{*home_, outside};
  open_ = open;
  animator_.Start();
  for (CView* child = panel_->GetFirstChild(); child; child = child->GetNextSibling()) {
    CInputManager::GetInstance().BroadcastAddFocusView(child, open);
  }
}

void CSlidePanelContainer::SetShown(bool shown) {
  for (CView* view : {GetView(), panel_}) {
    if (view->GetVisible() != shown) view->SetVisible(shown);
  }
}

void CSlidePanelContainer::OnAnimationStep(uint32_t id, double value) {
  if (id != kSlideAnimation) return CControl::OnAnimationStep(id, value);
  MoveTo(*GetView(), slide_.At(value));
  SetShown(true);
}

void CSlidePanelContainer::OnAnimationFinish(uint32_t id) {
  if (id != kSlideAnimation) return;
  MoveTo(*GetView(), *home_);
  if (open_) return;
  SetShown(false);
  CInputManager::GetInstance().BroadcastEnsureFocus();
}

bool CSlidePanelContainer::OnKey(ControlAction action) {
  if (action != ControlAction::Up && action != ControlAction::Down) return false;
  return MoveFocusTo(FindNeighbor(*GetView(), *ArrowDirection(action)));
}

void CSlidePanelContainer::OnMessage(ViewMessage message) {
  if (message == ViewMessage::Up || message == ViewMessage::Down) {
    OnKey(KeyOfMessage(message));
  } else if (message == ViewMessage::FocusGained) {
    RelayFocusGained(*GetView());
  } else {
    GetView()->PostMessageToAncestors(message);
  }
}
