// Stacks the children of a view in one row or one column. Hidden and pinned children take no room.
#pragma once

#include "widgets/layouts/axis.h"
#include "widgets/layouts/item_layout.h"

class CBoxLayout : public CItemLayout {
 public:
  explicit CBoxLayout(Axis axis) : axis_(axis) {}

  void SetOrientation(bool column) override { axis_ = column ? Axis::Y : Axis::X; }
  void SetStart(int pixels) override { start_ = pixels; }
  void SetGap(int pixels) override { gap_ = pixels; }

 private:
  void PlaceChildren(CView* view) override;

  Axis axis_;
  int start_ = 0;
  int gap_ = 0;
};
