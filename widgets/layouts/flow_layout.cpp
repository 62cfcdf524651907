#include "widgets/layouts/flow_layout.h"

#include <algorithm>

void CFlowLayout::Arrange(CView& view) {
  Point next{left_, top_};
  int row_height = 0;
  for (CView* child = view.GetFirstChild(); child; child = child->GetNextSibling()) {
    if (!child->GetVisible()) continue;
    if (next.x + child->GetWidth() + column_gap_ > view.GetWidth()) {
      next = {left_, next.y + row_height + row_gap_};
      row_height = 0;
    }
    MoveTo(*child, next);
    row_height = std::max(row_height, child->GetHeight());
    next.x += child->GetWidth() + column_gap_;
  }
}

void CFlowLayout::Confine(CView& child, const CView& view) {
  ConfineOn(Axis::X, child, view, left_);
  ConfineOn(Axis::Y, child, view, top_);
}
