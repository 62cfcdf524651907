#include "widgets/containers/vertical_list.h"

#include <algorithm>

#include "gfx/canvas/screen_scale.h"
#include "gfx/runtime/graphics_runtime.h"
#include "widgets/layouts/box_layout.h"

CVerticalListContainer::CVerticalListContainer(CView* parent)
    : CListContainer(parent, AxisMode::Vertical) {
  SetTag(kTag);
  items_->SetAutoHeight(true);
  items_->SetLayout(MakeRef<CBoxLayout>(Axis::Y));
}

void CVerticalListContainer::ApplyProperties(const PropertyList& properties) {
  CControl::ApplyProperties(properties);
  SetSpacing(ScaleX(style.list_start), ScaleX(style.list_gap));
}

CView* CVerticalListContainer::FirstVisibleRow(Direction direction) const {
  const bool forward = direction == Direction::Forward;
  CView* row = forward ? items_->GetFirstChild() : items_->GetLastChild();
  while (row && !row->GetVisible()) row = forward ? row->GetNextSibling() : row->GetPrevSibling();
  return row;
}

bool CVerticalListContainer::OnKey(ControlAction action) {
  switch (action) {
    case ControlAction::Up:
      Step(Direction::Backward);
      return true;
    case ControlAction::Down:
      Step(Direction::Forward);
      return true;
    case ControlAction::PageUp:
      ScrollPage(PageUpDistance());
      return true;
    case ControlAction::PageDown:
      ScrollPage(-PageDownDistance());
      return true;
    case ControlAction::Home:
      MoveFocusTo(ScrollToEnd(Direction::Backward));
      return true;
    case ControlAction::End:
      MoveFocusTo(ScrollToEnd(Direction::Forward));
      return true;
    case ControlAction::ScrollToLastRow:
      AnnounceLastRow();
      return true;
    default:
      return false;
  }
}

void CVerticalListContainer::OnMessage(ViewMessage message) {
  CView& view = *GetView();
  switch (message) {
    case ViewMessage::DropDownClosing:
      RestoreSiblingOrder(view);
      return view.RequestUpdate();
    case ViewMessage::RevealFocus:
      return RevealFocusedView();
    case ViewMessage::FocusGained:
      RelayFocusGained(view);
      return view.UpdateSelection();
    case ViewMessage::FocusLost:
      return;
    default:
      if (!OnKey(KeyOfMessage(message))) view.PostMessageToAncestors(message);
  }
}

void CVerticalListContainer::Step(Direction direction) {
  if (!GetView()->GetCurrentChild()) return;
  CView* target = FindNeighbor(*GetView(), direction);
  if (target) {
    Reveal(target, Axis::Y, EndAhead(direction), ScaleY(style.list_gap));
  } else {
    // Rows that take no focus may lie beyond the last one that does.
    target = ScrollToEnd(direction);
  }
  MoveFocusTo(target);
}

CView* CVerticalListContainer::ScrollToEnd(Direction direction) {
  const bool bottom = direction == Direction::Forward;
  CView* row = FirstVisibleRow(bottom ? Direction::Backward : Direction::Forward);
  if (!row) return nullptr;
  if (items_->GetHeight() > Viewport()->GetHeight()) {
    ScrollTo(row, Axis::Y, EndAhead(direction), ScaleX(style.list_gap));
  }
  return bottom ? GetView()->FindPrevFocusable(row) : GetView()->FindNextFocusable(row);
}

void CVerticalListContainer::AnnounceLastRow() {
  const Ref<CView> target = ScrollToEnd(Direction::Forward);
  if (!target) return;
  target->Focus();
  target->Blur();
}

// A row that the top edge cuts becomes the last row of the new page.
int CVerticalListContainer::PageUpDistance() const {
  const Rect page = GetView()->GetBounds();
  int distance = page.Height();
  for (const CView* row = items_->GetFirstChild(); row; row = row->GetNextSibling()) {
    const Rect bounds = row->GetBounds();
    if (!row->GetVisible() || bounds.top >= page.top || bounds.bottom <= page.top) continue;
    if (bounds.bottom < page.bottom) distance -= bounds.bottom - page.top;
    break;
  }
  return std::max(std::min(distance, -items_->GetY()), 0);
}

// A row that the bottom edge cuts becomes the first row of the new page.
int CVerticalListContainer::PageDownDistance() const {
  const Rect page = GetView()->GetBounds();
  int distance = page.Height();
  for (const CView* row = items_->GetFirstChild(); row; row = row->GetNextSibling()) {
    const Rect bounds = row->GetBounds();
    if (!row->GetVisible() || bounds.bottom <= page.bottom) continue;
    if (bounds.top > page.top && bounds.top <= page.bottom) distance = bounds.top - page.top;
    break;
  }
  const int below_page = items_->GetHeight() + items_->GetY() - page.Height();
  return std::max(std::min(distance, below_page), 0);
}

void CVerticalListContainer::ScrollPage(int pixels) {
  const Rect page = GetView()->GetBounds();
  if (pixels == 0 || items_->GetHeight() < page.Height()) return;
  scroll_animator_.Stop();
  items_->SetY(items_->GetY() + pixels);

  for (CView* row = items_->GetFirstChild(); row; row = row->GetNextSibling()) {
    CView* target = GetView()->FindNextFocusable(row);
    if (!target || target->GetAbsY() >= page.bottom) return;
    if (target->GetAbsY() <= page.top) continue;
    MoveFocusTo(target);
    return;
  }
}

void CVerticalListContainer::RevealFocusedView() {
  const CView* focused = FocusedView().Get();
  for (const ScrollAlignment end : {ScrollAlignment::End, ScrollAlignment::Start}) {
    if (!SticksOut(focused, Axis::Y, end)) continue;
    scroll_animator_.Stop();
    return ScrollToChild(items_, focused, Viewport(), ScaleY(style.list_gap), end);
  }
}
