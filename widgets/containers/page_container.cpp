#include "widgets/containers/page_container.h"

#include "gfx/input/input_manager.h"
#include "gfx/screen/root_window.h"
#include "widgets/containers/transition.h"
#include "widgets/layouts/axis.h"
#include "widgets/widget_event.h"

namespace {

constexpr uint32_t kSlideAnimation = 1;
constexpr uint32_t kSlideMs = 400;

NavigationMode ToNavigationMode(int value) {
  const bool known = value >= 0 && value <= static_cast<int>(NavigationMode::PassThrough);
  return known ? static_cast<NavigationMode>(value) : NavigationMode::Regions;
}

bool MovesOnUpAndDown(NavigationMode mode) {
  return mode == NavigationMode::Wrap || mode == NavigationMode::Nested;
}

bool LeavesOn(NavigationMode mode, Direction vertical) {
  return mode == NavigationMode::RowLeavingBoth ||
         mode == (vertical == Direction::Forward ? NavigationMode::RowLeavingDown
                                                 : NavigationMode::RowLeavingUp);
}

bool IsOutermostContainer(const CView& view) {
  const CView* ancestor = view.GetParent();
  while (ancestor && !ancestor->GetDelegate()) ancestor = ancestor->GetParent();
  return ancestor == CRootWindow::GetInstance().PageHost();
}

}  // namespace

CPageContainer::CPageContainer(CView* parent)
    : CControl(parent), animator_(this, GetView(), kSlideMs, EaseInCubic, kSlideAnimation) {
  SetTag(kTag);
}

CPageContainer::~CPageContainer() {
  if (animator_.IsRunning()) SetTransitionIdle(true);
}

void CPageContainer::ApplyProperties(const PropertyList& properties) {
  CControl::ApplyProperties(properties);
  if (const ItemProperty* mode = FindProperty(properties, PropertyId::NavigationMode)) {
    mode_ = ToNavigationMode(mode->AsInt());
  }
  StartTimer(timer_, properties);
  if (FindProperty(properties, PropertyId::ClipChildren)) {
    ContentView()->SetClipChildren(true);
    GetView()->SetClipChildren(true);
  }
}

void CPageContainer::StartTimer(CTimerSink& timer, const PropertyList& properties) {
  const ItemProperty* period = FindProperty(properties, PropertyId::TimerPeriod);
  if (period) timer.Start(GetView(), period->AsByte(), [this] { SendEvent(WidgetEvent::Timer); });
}

void CPageContainer::OnTimer(uint32_t) {
  SendEvent(WidgetEvent::Timer);
}

bool CPageContainer::OnKey(ControlAction action) {
  return MoveFocusByKey(action) || SendEvent(WidgetReport::ForKey(action)) == kKeyConsumed;
}

bool CPageContainer::MoveFocusByKey(ControlAction action) {
  if (action == ControlAction::Home) {
    CInputManager::GetInstance().BroadcastFocusFirst();
    return true;
  }
  if (action == ControlAction::End) return FocusLastView();

  const auto direction =
      action == ControlAction::Next ? Direction::Forward : ArrowDirection(action);
  if (!direction) return false;
  const bool forward = direction == Direction::Forward;
  CView* target = NavigateFocus(forward ? FocusRequest::Next : FocusRequest::Previous);
  if (!target) target = NavigateFocus(forward ? FocusRequest::First : FocusRequest::Last);
  return MoveFocusTo(target);
}

bool CPageContainer::FocusLastView() {
  CView* last = NavigateFocus(FocusRequest::LastEnabled);
  if (!last) return false;
  KeepAlive keep_alive(last);
  MoveFocusTo(last);
  // A list around it scrolls to its end. A page container would only start over.
  for (CView* ancestor = last->GetParent(); ancestor; ancestor = ancestor->GetParent()) {
    const CViewDelegate* delegate = ancestor->GetDelegate();
    if (delegate && !delegate->IsKindOf(kTag) && ancestor->OnKey(ControlAction::End)) break;
  }
  return true;
}

void CPageContainer::OnMessage(ViewMessage message) {
  CView& view = *GetView();
  if (!view.GetParent()) return;
  if (mode_ == NavigationMode::PassThrough) return view.PostMessageToAncestors(message);
  if (const auto direction = ArrowDirection(message)) return OnArrow(message, *direction);

  const bool regions = mode_ == NavigationMode::Regions;
  switch (message) {
    case ViewMessage::Tab:
      if (!regions) return view.PostMessageToAncestors(message);
      FocusNeighborOrWrap(view, Direction::Forward);
      return;
    case ViewMessage::FocusGained:
      RelayFocusGained(view);
      if (!regions) view.UpdateSelection();
      return;
    case ViewMessage::DropDownClosed:
      view.RequestUpdate();
      return view.PostMessageToAncestors(message);
    default:
      return;
  }
}

void CPageContainer::OnArrow(ViewMessage message, Direction direction) {
  CView& view = *GetView();
  const bool vertical = message == ViewMessage::Up || message == ViewMessage::Down;
  if (vertical && !MovesOnUpAndDown(mode_)) {
    if (LeavesOn(mode_, direction)) view.PostMessageToAncestors(message);
    return;
  }
  if (!view.GetCurrentChild() || MoveFocusTo(FindNeighbor(view, direction))) return;

  if (WrapsAround()) {
    MoveFocusTo(FindWrapped(view, direction));
  } else if (mode_ != NavigationMode::Closed) {
    view.PostMessageToAncestors(message);
  }
}

bool CPageContainer::WrapsAround() const {
  if (mode_ == NavigationMode::Nested || mode_ == NavigationMode::Closed) {
    return IsOutermostContainer(*GetView());
  }
  return mode_ != NavigationMode::Regions;
}

void CPageContainer::StartSlide() {
  CView& view = *GetView();
  animator_.Stop();
  if (!home_) home_ = Point{view.GetX(), view.GetY()};
  slide_ = {{home_->x + view.GetWidth(), home_->y}, *home_};
  if (fade) view.SetVisible(true);
  animator_.Start();
  SetTransitionIdle(false);
}

void CPageContainer::FinishSlide() {
  if (!animator_.IsRunning()) return;
  animator_.Stop();
  OnAnimationFinish(kSlideAnimation);
}

void CPageContainer::OnAnimationStep(uint32_t id, double value) {
  if (id != kSlideAnimation) return CControl::OnAnimationStep(id, value);
  if (fade) {
    GetView()->SetAlpha(static_cast<uint8_t>((1.0 - value) * kOpaqueAlpha));
  } else {
    MoveTo(*GetView(), slide_.At(value));
  }
}

void CPageContainer::OnAnimationFinish(uint32_t id) {
  if (id != kSlideAnimation) return;
  if (fade) {
    GetView()->SetAlpha(kOpaqueAlpha);
    GetView()->SetVisible(false);
    fade = false;
  } else {
    MoveTo(*GetView(), slide_.to);
  }
  SetTransitionIdle(true);
}
