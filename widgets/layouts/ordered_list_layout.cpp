#include "widgets/layouts/ordered_list_layout.h"

void COrderedListLayout::Arrange(CView& view) {
  int position = start_;
  int end = start_;
  for (CView* child = view.GetFirstChild(); child; child = child->GetNextSibling()) {
    // A hidden child takes no room, but its position keeps its place in the order.
    MoveOn(axis_, *child, position);
    if (!child->GetVisible()) continue;
    end = position + SizeOn(axis_, *child);
    position = end + gap_;
  }
  extent_ = end == start_ ? 0 : end + start_;
}

void COrderedListLayout::Confine(CView& child, const CView& view) {
  const Axis cross = CrossAxis(axis_);
  MoveOn(cross, child, SlotOn(cross));
  ConfineOn(axis_, child, view, start_);
}
