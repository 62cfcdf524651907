// The base of the layouts whose children the user rearranges by dragging: a child that passes the
// middle of a neighbour trades slots with it.
#pragma once

#include <vector>

#include "gfx/view/layout.h"
#include "widgets/layouts/axis.h"

class CDragOrderLayout : public CLayout {
 public:
  // Makes the child draggable.
  void OnChildAdded(CView* view, CView* child) override;
  void OnChildRemoved(CView* view, CView* child) override;

  // Ends a drag: the dragged child, if there is one, goes into its slot.
  void Drop();

 protected:
  explicit CDragOrderLayout(Axis axis) : axis_(axis) {}

  // Puts the children into their slots, in child order.
  virtual void Arrange(CView& view) = 0;
  // Keeps a dragged child where it may go.
  virtual void Confine(CView& child, const CView& view) = 0;

  // Keeps `child` at least `margin` pixels inside both ends of `view`, or, without room for that,
  // level with its slot.
  void ConfineOn(Axis axis, CView& child, const CView& view, int margin) const;
  int SlotOn(Axis axis) const { return axis == Axis::X ? slot_.x : slot_.y; }

  // The axis along which children trade slots.
  Axis axis_;

 private:
  struct Watch {
    CView* child;
    CViewListener* listener;
  };

  void PlaceChildren(CView* view) final;
  void OnChildMoved(CView& child);
  CView* FindPassedNeighbor(const CView& dragged) const;

  std::vector<Watch> watches_;
  Weak<CView> dragged_;
  // Where the dragged child lands when it is dropped.
  Point slot_;
};

// The children by their position on an axis; those that are level stay in child order.
std::vector<CView*> SortChildren(const CView& view, Axis axis);
