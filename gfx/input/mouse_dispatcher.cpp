#include "gfx/input/mouse_dispatcher.h"

#include <cstdlib>

#include "gfx/input/input_manager.h"
#include "gfx/screen/root_window.h"
#include "platform/base/debug.h"

namespace {

constexpr int kClickDistance = 20;

// Without a view the coordinates stay those of the screen.
PointerEvent EventFor(const CView* view, int x, int y, CView* hit) {
  const Rect origin = view ? view->GetBounds() : Rect{};
  return {x - origin.left, y - origin.top, hit, x, y};
}

void Send(CView* view, void (CView::*operation)(const PointerEvent&), const PointerEvent& event) {
  if (!view) return;
  const KeepAlive keep_view(view);
  const KeepAlive keep_hit(event.hit);
  (view->*operation)(event);
}

}  // namespace

CMouseDispatcher::CMouseDispatcher() {
  // The first of a new runtime's slots: without them setup would take no input at all.
  CInputManager& input = CInputManager::GetInstance();
  if (!input.AddMouseHandler(this) || !input.AddKeyHandler(&focus_manager_))
    Panic("no slot for the pointer or the keys");
}

CView* CMouseDispatcher::HitTest(int x, int y) const {
  return root_ ? root_->HitTest(x, y, true) : nullptr;
}

void CMouseDispatcher::OnMove(int x, int y) {
  const Weak<CView> hit = HitTest(x, y);
  if (hover_ && hover_ != hit) {
    CView* left = std::exchange(hover_, nullptr).Get();
    Send(left, &CView::OnMouseLeave, EventFor(left, x, y, left));
  }

  if (CView* captured = left_capture_ ? left_capture_.Get() : right_capture_.Get()) {
    Send(captured, &CView::OnDrag, EventFor(captured, x, y, hit.Get()));
  } else if (hit) {
    // A control that went away under the pointer could not take its hand cursor back.
    if (!hover_) CRootWindow::GetInstance().Cursor().SetShape(CursorShape::Arrow);
    hover_ = hit;
    Send(hit.Get(), &CView::OnMouseMove, EventFor(hit.Get(), x, y, hit.Get()));
  }
  press_.reset();
}

void CMouseDispatcher::OnLeftDown(int x, int y) {
  CView* hit = HitTest(x, y);
  if (!hit) return;
  left_capture_ = hit;
  press_ = Point{x, y};
  Send(hit, &CView::OnMouseDown, EventFor(hit, x, y, hit));
}

void CMouseDispatcher::OnLeftUp(int x, int y) {
  if (CView* pressed = std::exchange(left_capture_, nullptr).Get()) Release(pressed, x, y);
  press_.reset();
}

void CMouseDispatcher::Release(CView* pressed, int x, int y) {
  CView* hit = HitTest(x, y);
  CView* focused = focus_manager_.Navigate(FocusRequest::Current);
  const bool focus_elsewhere = focused && focused != pressed;
  const KeepAlive keep_pressed(pressed);
  const KeepAlive keep_hit(hit);

  if (focus_elsewhere) Send(focused, &CView::OnMouseUpOutside, EventFor(hit, x, y, hit));
  pressed->OnMouseUp(EventFor(pressed, x, y, hit));

  const bool is_click = press_ && std::abs(x - press_->x) <= kClickDistance &&
                        std::abs(y - press_->y) <= kClickDistance;
  if (!is_click) return;
  if (focus_elsewhere) focus_manager_.SetFocus(pressed);
  // A handler may have taken the view out of the tree.
  if (root_ == pressed || pressed->IsDescendantOf(root_.Get()))
    pressed->OnClick(EventFor(pressed, x, y, hit));
}

void CMouseDispatcher::OnRightDown(int x, int y) {
  right_capture_ = HitTest(x, y);
}

void CMouseDispatcher::OnRightUp(int /*x*/, int /*y*/) {
  right_capture_ = nullptr;
}

void CMouseDispatcher::OnMiddleButton(int x, int y) {
  CView* hit = HitTest(x, y);
  Send(hit, &CView::OnMiddleButton, EventFor(hit, x, y, hit));
}

void CMouseDispatcher::CancelPress() {
  // A release that is being delivered right now still becomes its click.
  const std::optional<Point> press = std::exchange(press_, std::nullopt);
  OnLeftUp(0, 0);
  press_ = press;
  // A right-button drag ends with it: its view may belong to a page that is gone.
  right_capture_ = nullptr;
}
