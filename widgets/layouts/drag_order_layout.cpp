#include "widgets/layouts/drag_order_layout.h"

#include <algorithm>
#include <cstdlib>

#include "gfx/control/widget.h"

namespace {

CWidget* WidgetOf(const CView& view) {
  return view.GetDelegate() ? view.GetDelegate()->AsWidget() : nullptr;
}

bool IsBeingDragged(const CView& view) {
  const CWidget* widget = WidgetOf(view);
  return widget && widget->drag_tracker.IsActive();
}

}  // namespace

void CDragOrderLayout::OnChildAdded(CView* view, CView* child) {
  child->SetAcceptsInput(true);
  // Its moves are the user's, and must not run the layout.
  child->SetPinned(true);
  if (CWidget* widget = WidgetOf(*child)) {
    widget->drag_enabled = true;
    widget->drag_tracker.mode = AxisMode::Both;
  }
  CViewListener* listener = child->AddListener(child, ViewChange::kBroughtToFront | ViewChange::kY,
                                               [self = Weak<CDragOrderLayout>(this), child] {
                                                 if (self && child->GetParent())
                                                   self->OnChildMoved(*child);
                                               });
  watches_.push_back({child, listener});
  Layout(view);
}

void CDragOrderLayout::OnChildRemoved(CView* view, CView* child) {
  if (auto watch = std::ranges::find(watches_, child, &Watch::child); watch != watches_.end()) {
    child->RemoveListener(watch->listener);
    watches_.erase(watch);
  }
  if (dragged_ == child) dragged_ = nullptr;
  CWidget* widget = WidgetOf(*child);
  if (widget) widget->drag_enabled = false;
  child->SetAcceptsInput(widget && (widget->resize_enabled || widget->flick_enabled));
  child->SetPinned(false);
  Layout(view);
}

void CDragOrderLayout::Drop() {
  if (dragged_) MoveTo(*dragged_, slot_);
  dragged_ = nullptr;
}

void CDragOrderLayout::PlaceChildren(CView* view) {
  // A dragged child is raised, so the child order says nothing until the drop.
  if (dragged_ && IsBeingDragged(*dragged_)) return;
  dragged_ = nullptr;
  Arrange(*view);
}

void CDragOrderLayout::ConfineOn(Axis axis, CView& child, const CView& view, int margin) const {
  const int last = SizeOn(axis, view) - margin - SizeOn(axis, child);
  MoveOn(axis, child,
         margin <= last ? std::clamp(PositionOn(axis, child), margin, last) : SlotOn(axis));
}

void CDragOrderLayout::OnChildMoved(CView& child) {
  if (!IsBeingDragged(child)) return;
  if (dragged_ != &child) {
    // The press has raised the child, which has not moved yet.
    Drop();
    dragged_ = &child;
    slot_ = {child.GetX(), child.GetY()};
    return;
  }

  Confine(child, *child.GetParent());
  // One quick move can pass several neighbours. Each trade brings the slot nearer to the pointer.
  const Point old_slot = slot_;
  for (size_t trades = 0; trades < watches_.size(); ++trades) {
    CView* neighbor = FindPassedNeighbor(child);
    if (!neighbor) break;
    const int vacated = PositionOn(axis_, *neighbor);
    MoveOn(axis_, *neighbor, SlotOn(axis_));
    (axis_ == Axis::X ? slot_.x : slot_.y) = vacated;
  }
  if (slot_ != old_slot) MoveTo(child, slot_);
}

// The nearest child in the slot's line whose middle the dragged child has passed.
CView* CDragOrderLayout::FindPassedNeighbor(const CView& dragged) const {
  const int slot = SlotOn(axis_);
  const int position = PositionOn(axis_, dragged);
  const int size = SizeOn(axis_, dragged);
  if (std::abs(position - slot) < size / 2) return nullptr;

  const Axis cross = CrossAxis(axis_);
  CView* nearest = nullptr;
  for (CView* other = dragged.GetParent()->GetFirstChild(); other;
       other = other->GetNextSibling()) {
    if (other == &dragged || !other->GetVisible()) continue;
    const int offset = PositionOn(cross, *other) - SlotOn(cross);
    if (offset >= SizeOn(cross, dragged) || -offset >= SizeOn(cross, *other)) continue;

    const int start = PositionOn(axis_, *other);
    const int middle = start + SizeOn(axis_, *other) / 2;
    const bool passed = position > slot ? start > slot && position + size >= middle
                                        : start < slot && position <= middle;
    if (!passed) continue;
    if (!nearest || std::abs(start - slot) < std::abs(PositionOn(axis_, *nearest) - slot)) {
      nearest = other;
    }
  }
  return nearest;
}

std::vector<CView*> SortChildren(const CView& view, Axis axis) {
  const auto position = [axis](const CView* child) { return PositionOn(axis, *child); };
  std::vector<CView*> sorted;
  for (CView* child = view.GetFirstChild(); child; child = child->GetNextSibling()) {
    sorted.insert(std::ranges::upper_bound(sorted, position(child), {}, position), child);
  }
  return sorted;
}
