#include "widgets/containers/list_container.h"

#include "gfx/canvas/screen_scale.h"

CListContainer::CListContainer(CView* parent, AxisMode mode)
    : CControl(parent),
      scroll_view_(Create<CScrollView>(ContentView(), mode)),
      items_(CView::Create(scroll_view_->GetView())) {
  scroll_view_->SetContent(items_);
}

void CListContainer::OnWidthChanged() {
  CControl::OnWidthChanged();
  if (!items_->GetAutoWidth()) ResizeOn(Axis::X, *items_, Viewport()->GetWidth());
  ResizeOn(Axis::X, *scroll_view_->GetView(), Viewport()->GetWidth());
}

void CListContainer::OnHeightChanged() {
  CControl::OnHeightChanged();
  if (!items_->GetAutoHeight()) ResizeOn(Axis::Y, *items_, Viewport()->GetHeight());
  ResizeOn(Axis::Y, *scroll_view_->GetView(), Viewport()->GetHeight());
}

void CListContainer::SetSpacing(int start, int gap) {
  CLayout& layout = *items_->GetLayout();
  layout.SetStart(start);
  layout.SetGap(gap);
  layout.Layout(items_);
}

ScrollAlignment CListContainer::EndAhead(Direction direction) {
  return direction == Direction::Forward ? ScrollAlignment::End : ScrollAlignment::Start;
}

bool CListContainer::SticksOut(const CView* view, Axis axis, ScrollAlignment end) const {
  if (!view || !view->IsDescendantOf(items_)) return false;
  return end == ScrollAlignment::Start
             ? LeadingEdge(axis, *view) < LeadingEdge(axis, *Viewport())
             : TrailingEdge(axis, *view) > TrailingEdge(axis, *Viewport());
}

void CListContainer::ScrollTo(const CView* view, Axis axis, ScrollAlignment end, int margin) {
  AnimateScrollToChild(items_, view, Viewport(), margin,
                       axis == Axis::X ? ScrollAxis::Horizontal : ScrollAxis::Vertical, end);
}

void CListContainer::Reveal(const CView* view, Axis axis, ScrollAlignment end, int margin) {
  if (SticksOut(view, axis, end)) ScrollTo(view, axis, end, margin);
}

bool CListContainer::FocusEndOfPage(ControlAction action, Axis axis) {
  const bool home = action == ControlAction::Home;
  if (!home && action != ControlAction::End) return false;
  CView* target = NavigateFocus(home ? FocusRequest::FirstEnabled : FocusRequest::LastEnabled);
  if (!target) return false;
  Reveal(home ? items_->GetFirstChild() : target, axis,
         home ? ScrollAlignment::Start : ScrollAlignment::End, ScaleX(style.list_gap));
  return MoveFocusTo(target);
}
