// An ORDERED_LIST question: every entry on a row of its own, reordered in a popup with '+' and '-'
// or by dragging. Leaving the popup stores the order, with Esc too.
#pragma once

#include "textui/controls/one_of_control.h"

class OrderedListControl : public OneOfControl {
 public:
  OrderedListControl() : OneOfControl(MethodsOf<OrderedListControl>()) {}

  Status OnDraw();
  Status OnProcessAction(ActionSource& source);
  int OnGetRowCount(const FrameLayout& frame);

 private:
  void SortOrderedListItems();
  Status ProcessReordering(ActionSource& source);
  ControlAction DragAction(const PointerEventRecord& pointer, ControlAction action);
  Status MoveOrderedListItem(bool up);
  Bytes BuildOrderedListValue() const;

  bool dragging_ = false;
};
