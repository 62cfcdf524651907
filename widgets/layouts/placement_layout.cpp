#include "widgets/layouts/placement_layout.h"

#include <algorithm>
#include <vector>

#include "widgets/layouts/axis.h"

namespace {

// Placing from the bottom-right corner has a spacing of its own.
constexpr int kCornerMargin = 10;
constexpr int kCornerGap = 15;

Rect RectAt(int x, int y, const CView& view) {
  return Rect::FromSize(x, y, view.GetWidth(), view.GetHeight());
}

const Rect* FindOverlap(const Rect& candidate, std::span<const Rect> taken) {
  auto found = std::ranges::find_if(taken, [&](const Rect& r) { return r.Intersects(candidate); });
  return found == taken.end() ? nullptr : &*found;
}

}  // namespace

void CPlacementLayout::PlaceChildren(CView* view) {
  const bool reversed = mode == PlacementMode::BottomRight;
  CView* const first = reversed ? view->GetLastChild() : view->GetFirstChild();
  const auto next = reversed ? &CView::GetPrevSibling : &CView::GetNextSibling;

  std::vector<Rect> taken;
  for (CView* child = first; child; child = (child->*next)()) {
    if (child->GetPinned()) taken.push_back(RectAt(child->GetX(), child->GetY(), *child));
  }
  for (CView* child = first; child; child = (child->*next)()) {
    if (child->GetPinned()) continue;
    const Rect spot =
        reversed ? FitFromBottomRight(*child, *view, taken) : FitFromTopLeft(*child, *view, taken);
    MoveTo(*child, {spot.left, spot.top});
    taken.push_back(spot);
  }
  MeasureExtent(*view);
}

Rect CPlacementLayout::FitFromTopLeft(const CView& child, const CView& view,
                                      std::span<const Rect> taken) const {
  Rect spot = RectAt(left_, top_, child);
  while (const Rect* blocker = FindOverlap(spot, taken)) {
    spot = RectAt(blocker->right + horizontal_gap_, spot.top, child);
    if (spot.right > view.GetWidth()) spot = RectAt(left_, blocker->bottom + vertical_gap_, child);
  }
  return spot;
}

Rect CPlacementLayout::FitFromBottomRight(const CView& child, const CView& view,
                                          std::span<const Rect> taken) const {
  Rect spot = RectAt(view.GetWidth() - child.GetWidth() - kCornerMargin,
                     view.GetHeight() - child.GetHeight(), child);
  while (const Rect* blocker = FindOverlap(spot, taken)) {
    spot = RectAt(blocker->left - child.GetWidth() - kCornerGap, spot.top, child);
    if (spot.left < 0) spot = RectAt(left_, blocker->bottom + vertical_gap_, child);
  }
  return spot;
}

// Only the leading run of visible children counts, so a row whose prompt is hidden has no height.
void CPlacementLayout::MeasureExtent(const CView& view) {
  const CView* child = view.GetFirstChild();
  int top = child ? child->GetY() : 0;
  int bottom = top;
  for (; child && child->GetVisible(); child = child->GetNextSibling()) {
    top = std::min(top, child->GetY());
    bottom = std::max(bottom, child->GetY() + child->GetHeight());
  }
  SetExtent(bottom - top);
}
