// Stacks draggable children in one row or column and lets them move only along it.
#pragma once

#include "widgets/layouts/drag_order_layout.h"

class COrderedListLayout : public CDragOrderLayout {
 public:
  COrderedListLayout() : CDragOrderLayout(Axis::X) {}

  void SetOrientation(bool column) override { axis_ = column ? Axis::Y : Axis::X; }
  void SetStart(int pixels) override { start_ = pixels; }
  void SetGap(int pixels) override { gap_ = pixels; }

  Axis GetAxis() const { return axis_; }
  // The length of the line as last arranged, with the start offset at both ends.
  int Extent() const { return extent_; }
  // All the children, in the order in which they stand.
  std::vector<CView*> ComputeOrder(const CView& view) const { return SortChildren(view, axis_); }

 private:
  void Arrange(CView& view) override;
  void Confine(CView& child, const CView& view) override;

  int start_ = 0;
  int gap_ = 0;
  int extent_ = 0;
};
