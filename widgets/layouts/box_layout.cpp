#include "widgets/layouts/box_layout.h"

void CBoxLayout::PlaceChildren(CView* view) {
  int position = start_;
  for (CView* child = view->GetFirstChild(); child; child = child->GetNextSibling()) {
    if (!child->GetVisible() || child->GetPinned()) continue;
    MoveOn(axis_, *child, position);
    position += SizeOn(axis_, *child) + gap_;
  }
  // Hiding or showing the last child moves nothing, yet a view that follows its children must know.
  view->FitToChildren();
}
