// Children in wrapping rows that the user rearranges by dragging. After a drop the focus order
// runs from left to right.
#pragma once

#include "gfx/control/control.h"
#include "widgets/layouts/flow_layout.h"

class CFlowContainer : public CControl {
 public:
  explicit CFlowContainer(CView* parent);

  void ApplyProperties(const PropertyList& properties) override;
  CView* GetContent() override { return items_; }
  void OnMouseUp(const PointerEvent& event) override;
  bool OnKey(ControlAction action) override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  CView* const items_;
  Ref<CFlowLayout> layout_;
};
