// A clipping viewport in which a content view can be dragged and flicked. With the vertical axis
// mode it draws a thin scroll bar whose thumb can be dragged too.
#pragma once

#include "gfx/canvas/geometry.h"
#include "gfx/gestures/flick_scroller.h"
#include "gfx/view/view.h"

class CScrollView : public CViewDelegate {
 public:
  CScrollView(CView* parent, AxisMode mode);

  // `content` is a child of the scroll view's view.
  void SetContent(CView* content);
  void UpdateRange();
  // In the view's own coordinates; empty when no scroll bar shows.
  Rect ThumbRect() const;

  void OnDraw(SkCanvas& canvas) override;
  void OnMouseDown(const PointerEvent& event) override;
  void OnMouseUp(const PointerEvent& event) override;
  void OnWidthChanged() override { UpdateRange(); }
  void OnHeightChanged() override { UpdateRange(); }
  // Passes navigation and focus messages on to the list around it.
  void OnMessage(ViewMessage message) override;

 private:
  CFlickScroller scroller_;
  Weak<CView> content_;
};
