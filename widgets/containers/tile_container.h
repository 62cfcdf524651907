// A panel, such as a form's row, whose children a CPlacementLayout places. It highlights itself
// while one of them has the focus or the pointer, and tells its callback of focus changes: with no
// value when the focus enters, with one when it leaves.
#pragma once

#include "gfx/control/control.h"
#include "widgets/layouts/placement_layout.h"

class CTileContainer : public CControl {
 public:
  explicit CTileContainer(CView* parent);

  void ApplyProperties(const PropertyList& properties) override;
  CView* GetContent() override { return tile_; }
  bool OnKey(ControlAction) override { return false; }
  void OnYChanged() override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;
  void OnMessage(ViewMessage message) override;

 private:
  bool KeepsInside(ViewMessage message) const;
  void UpdateHighlight();

  // Lies under the children and shows the highlight colour.
  CView* const backdrop_;
  CView* const tile_;
  Ref<CPlacementLayout> layout_;
  bool follows_children_ = false;
  bool holds_focus_ = false;
  bool holds_pointer_ = false;
};
