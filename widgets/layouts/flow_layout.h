// Arranges draggable children from left to right, in rows that wrap at the view's width.
#pragma once

#include "widgets/layouts/drag_order_layout.h"

class CFlowLayout : public CDragOrderLayout {
 public:
  CFlowLayout() : CDragOrderLayout(Axis::X) {}

  void SetLeftMargin(int pixels) override { left_ = pixels; }
  void SetTopMargin(int pixels) override { top_ = pixels; }
  void SetRightMargin(int pixels) override { column_gap_ = pixels; }
  void SetBottomMargin(int pixels) override { row_gap_ = pixels; }

 private:
  void Arrange(CView& view) override;
  void Confine(CView& child, const CView& view) override;

  int left_ = 0;
  int top_ = 0;
  int column_gap_ = 0;
  int row_gap_ = 0;
};
