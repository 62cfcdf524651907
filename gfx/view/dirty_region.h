// The areas of the screen that wait for a repaint: a short list of rectangles that do not overlap.
#pragma once

#include <span>
#include <vector>

#include "gfx/canvas/geometry.h"

class DirtyRegion {
 public:
  // One more separate area makes the whole screen dirty.
  static constexpr size_t kMaxRects = 40;

  explicit DirtyRegion(const Rect& screen) : screen_(screen) {}

  // Returns false when `rect` misses the screen.
  bool Add(Rect rect);
  // A rectangle that was merged into another stays in the list, empty.
  std::span<const Rect> Rects() const { return rects_; }
  std::vector<Rect> Take();

 private:
  void AbsorbOverlaps(Rect& grown);

  Rect screen_;
  std::vector<Rect> rects_;
};
