#include "widgets/layouts/tree_layout.h"

#include "widgets/layouts/axis.h"

void CTreeLayout::PlaceChildren(CView* view) {
  int y = top_;
  int bottom = top_;
  for (CView* child = view->GetFirstChild(); child; child = child->GetNextSibling()) {
    if (!child->GetVisible()) continue;
    MoveTo(*child, {left_ + kIndent, y});
    bottom = y + child->GetHeight();
    y = bottom + vertical_gap_;
  }
  SetExtent(bottom - top_);
}
