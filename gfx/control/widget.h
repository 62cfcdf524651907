// A delegate with a view and an inner content view. It draws the standard box (shadow, border,
// fill) and can let the user drag, resize or flick its view.
#pragma once

#include "gfx/canvas/geometry.h"
#include "gfx/gestures/drag_resizer.h"
#include "gfx/gestures/drag_tracker.h"
#include "gfx/gestures/flick_scroller.h"
#include "gfx/view/view.h"
#include "gfx/view/view_delegate.h"

class CWidget : public CViewDelegate {
 public:
  explicit CWidget(CView* parent);

  // A child of the widget's view that clips its own children. Null during the parent layout's
  // OnChildAdded.
  CView* ContentView() const { return content_view_; }
  const CDragTracker& GetDragSettings() const { return drag_tracker; }

  CWidget* AsWidget() override { return this; }
  void OnDraw(SkCanvas& canvas) override;
  void OnMouseDown(const PointerEvent& event) override;
  void OnMouseUp(const PointerEvent& event) override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

  // The content view keeps this distance from the edges.
  int horizontal_inset = 30;
  int vertical_inset = 30;

  // Each layer of the box is drawn while the view's flag of its name is set.
  Color fill_color = 0x80FFFFFF;
  Color border_color = 0xFF404040;
  Color shadow_color = kBlack;
  int corner_radius = 5;
  // The box is inset by this on every side.
  int shadow_size = 10;

  // A press starts the first gesture that is enabled.
  bool drag_enabled = false;
  bool resize_enabled = false;
  bool flick_enabled = false;
  CDragTracker drag_tracker;
  CDragResizer drag_resizer;
  CFlickScroller flick_scroller{AxisMode::Both};

 private:
  CView* content_view_ = nullptr;
};
