#include "gfx/control/widget.h"

#include "gfx/canvas/blur.h"
#include "include/core/SkCanvas.h"
#include "include/core/SkPaint.h"
#include "include/core/SkRRect.h"

namespace {

// The blur ends this far inside the view.
constexpr int kShadowClearance = 2;

void DrawBox(SkCanvas& canvas, const SkRect& box, int corner_radius, Color color, SkPaint paint) {
  // Leaving out an invisible layer can spare the view its surface.
  if (AlphaOf(color) == 0) return;
  paint.setColor(color);
  if (corner_radius > 0) {
    paint.setAntiAlias(true);
    canvas.drawRoundRect(box, corner_radius, corner_radius, paint);
  } else {
    canvas.drawRect(box, paint);
  }
}

}  // namespace

CWidget::CWidget(CView* parent) {
  CreateView(parent);
  CView* view = GetView();
  drag_tracker.target = view;
  drag_resizer.target = view;
  flick_scroller.SetTarget(view);
  content_view_ = CView::Create(view);
  content_view_->SetClipChildren(true);
  content_view_->SetPosition(horizontal_inset, vertical_inset);
  view->SetHasContent(true);
}

void CWidget::OnDraw(SkCanvas& canvas) {
  const CView& view = *GetView();
  const SkRect box =
      SkRect::MakeIWH(view.GetWidth(), view.GetHeight()).makeInset(shadow_size, shadow_size);
  if (box.isEmpty()) return;

  if (view.GetShadow() && shadow_size > kShadowClearance) {
    // Skia's outer blur fills the middle of a large box, so the box is clipped out instead.
    const SkAutoCanvasRestore restore(&canvas, true);
    canvas.clipRRect(SkRRect::MakeRectXY(box, corner_radius, corner_radius), SkClipOp::kDifference,
                     true);
    SkPaint shadow;
    SetBlur(shadow, shadow_size - kShadowClearance, BlurStyle::Normal);
    DrawBox(canvas, box, corner_radius, shadow_color, shadow);
  }
  if (view.GetBorder()) {
    // Along the middle of the pixels around the box, so that the fill hides no side of it.
    constexpr float kHalfPixel = 0.5f;
    const float outset = shadow_size > 0 ? kHalfPixel : -kHalfPixel;
    SkPaint border;
    border.setStyle(SkPaint::kStroke_Style);
    border.setStrokeWidth(1);
    DrawBox(canvas, box.makeOutset(outset, outset), corner_radius, border_color, border);
  }
  if (view.GetFill()) DrawBox(canvas, box, corner_radius, fill_color, SkPaint());
}

void CWidget::OnMouseDown(const PointerEvent& event) {
  if (drag_enabled) {
    GetView()->BringToFront();
    drag_tracker.OnPress();
  } else if (resize_enabled) {
    drag_resizer.OnPress();
  } else if (flick_enabled) {
    flick_scroller.OnPress();
  } else {
    CViewDelegate::OnMouseDown(event);
  }
}

void CWidget::OnMouseUp(const PointerEvent& event) {
  if (drag_enabled) {
    drag_tracker.OnRelease();
    CViewDelegate::OnMouseUp(event);
  } else if (resize_enabled) {
    drag_resizer.OnRelease();
  } else if (flick_enabled) {
    flick_scroller.OnRelease();
  } else {
    CViewDelegate::OnMouseUp(event);
  }
}

// A view that fits itself to the content view has the margin in its size already. Handing that on
// would make the two grow each other without end.
void CWidget::OnWidthChanged() {
  const CView& view = *GetView();
  const int margin = view.GetAutoWidth() || view.GetAutoSize() ? view.GetMarginX() : 0;
  if (content_view_) content_view_->SetWidth(view.GetWidth() - 2 * horizontal_inset - margin);
}

void CWidget::OnHeightChanged() {
  const CView& view = *GetView();
  const int margin = view.GetAutoHeight() || view.GetAutoSize() ? view.GetMarginY() : 0;
  if (content_view_) content_view_->SetHeight(view.GetHeight() - 2 * vertical_inset - margin);
}
