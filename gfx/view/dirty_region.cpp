#include "gfx/view/dirty_region.h"

#include <algorithm>
#include <utility>

bool DirtyRegion::Add(Rect rect) {
  rect = rect.Intersection(screen_);
  if (rect.IsEmpty()) return false;

  const auto touched =
      std::ranges::find_if(rects_, [&](const Rect& dirty) { return dirty.Intersects(rect); });
  if (touched == rects_.end()) {
    if (rects_.size() == kMaxRects) {
      rects_.assign(1, screen_);
    } else {
      rects_.push_back(rect);
    }
  } else if (!touched->Contains(rect)) {
    *touched = touched->Union(rect);
    AbsorbOverlaps(*touched);
  }
  return true;
}

// Translucent views would be blended twice where two rectangles overlap.
void DirtyRegion::AbsorbOverlaps(Rect& grown) {
  for (bool grew = true; grew;) {
    grew = false;
    for (Rect& other : rects_) {
      if (&other == &grown || !other.Intersects(grown)) continue;
      grown = grown.Union(std::exchange(other, {}));
      grew = true;
    }
  }
}

std::vector<Rect> DirtyRegion::Take() {
  return std::exchange(rects_, {});
}
