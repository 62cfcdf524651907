// The base of the containers whose items stand in a line inside a scroll view.
#pragma once

#include "gfx/control/control.h"
#include "widgets/containers/navigation.h"
#include "widgets/containers/scroll_view.h"
#include "widgets/layouts/axis.h"

class CListContainer : public CControl {
 public:
  // The scrolled view that holds the items.
  CView* GetContent() override { return items_; }
  // The part of the screen in which the items show.
  CView* Viewport() const { return ContentView(); }
  CScrollView& ScrollView() const { return *scroll_view_; }

  void OnWidthChanged() override;
  void OnHeightChanged() override;

 protected:
  CListContainer(CView* parent, AxisMode mode);

  // Takes the start offset and the gap, in screen pixels, and runs the layout.
  void SetSpacing(int start, int gap);
  // The end of the viewport that comes first when moving in that direction.
  static ScrollAlignment EndAhead(Direction direction);
  // Whether `view` is one of the list's own and lies at least partly beyond that end of the
  // viewport.
  bool SticksOut(const CView* view, Axis axis, ScrollAlignment end) const;
  // Animates `view` to `margin` pixels inside that end of the viewport.
  void ScrollTo(const CView* view, Axis axis, ScrollAlignment end, int margin);
  // The same, when it sticks out there.
  void Reveal(const CView* view, Axis axis, ScrollAlignment end, int margin);
  // Handles Home and End by the focus order of the whole page.
  bool FocusEndOfPage(ControlAction action, Axis axis);

  CScrollView* const scroll_view_;
  CView* const items_;
};
