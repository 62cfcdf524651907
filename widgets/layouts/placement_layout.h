// Places each child at the first spot, scanning along rows, where it overlaps neither a pinned
// child nor one placed before it. Hidden children keep their spots.
#pragma once

#include <cstdint>
#include <span>

#include "widgets/layouts/margin_layout.h"

// The two middle modes place like the first; they change how a tile moves the focus.
enum class PlacementMode : uint32_t {
  TopLeft = 0,
  TopLeftKeepingTab = 1,
  TopLeftKeepingArrows = 2,
  BottomRight = 3,  // The last child goes into the corner.
};

class CPlacementLayout : public CMarginLayout {
 public:
  PlacementMode mode = PlacementMode::TopLeft;

 private:
  void PlaceChildren(CView* view) override;
  Rect FitFromTopLeft(const CView& child, const CView& view, std::span<const Rect> taken) const;
  Rect FitFromBottomRight(const CView& child, const CView& view, std::span<const Rect> taken) const;
  void MeasureExtent(const CView& view);
};
