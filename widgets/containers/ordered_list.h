// A row or column of items that the user puts in order by dragging, such as a boot priority.
// Its value, and that of the commit event sent on every release, is one 16-bit id per item.
#pragma once

#include "widgets/containers/list_container.h"
#include "widgets/layouts/ordered_list_layout.h"

class COrderedListContainer : public CListContainer {
 public:
  explicit COrderedListContainer(CView* parent);

  void ScrollToStart();

  void ApplyProperties(const PropertyList& properties) override;
  // Deals the ids out by position. An item keeps the id that it was given first.
  void SetValue(Bytes value) override;
  void OnMouseUp(const PointerEvent& event) override;
  bool OnKey(ControlAction action) override;
  void OnWidthChanged() override { UpdateSizes(); }
  void OnHeightChanged() override { UpdateSizes(); }
  void OnMessage(ViewMessage message) override;

  // Whether an arrow key at an end of the list goes on to the page, as Up or Down.
  bool pass_up = true;

 private:
  void UpdateSizes();
  int ScaleAlongList(int design_pixels) const;
  bool MovesAlongList(ViewMessage message) const;

  Ref<COrderedListLayout> layout_;
};
