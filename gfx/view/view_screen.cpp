#include "gfx/view/view_screen.h"

#include <algorithm>
#include <utility>

#include "gfx/canvas/skia_geometry.h"
#include "gfx/run/loop_passes.h"
#include "gfx/view/view.h"
#include "gfx/view/view_rotation.h"

void CViewScreen::RequestUpdate(CView* view) {
  view->MarkDirty();
  RequestLayoutPass();
}

void CViewScreen::RequestLayoutPass() {
  if (!std::exchange(layout_requested_, true)) MarkLayoutPending();
}

void CViewScreen::Invalidate(const CView* view) {
  Rect area = view->GetBounds();
  if (view->GetOutsetEnabled()) area = area.Grown(view->GetOutset());
  if (area.IsEmpty()) return;
  // A view turns with each of its ancestors.
  for (; view; view = view->GetParent()) {
    if (view->GetRotation() == 0) continue;
    area = area.Union(BoundsAfter(RotationAboutPivot(*view, view->GetRotation()), area));
  }
  InvalidateArea(area);
}

void CViewScreen::InvalidateArea(const Rect& area) {
  if (root && dirty_.Add(area)) MarkRepaintPending();
}

void CViewScreen::AddBlurringView(CView* view) {
  std::erase_if(blurring_views_, [&](const Weak<CView>& known) { return !known || known == view; });
  blurring_views_.emplace_back(view);
}

void RequestScreenLayout() {
  CViewScreen::GetInstance().RequestLayoutPass();
}

Rect ScreenArea() {
  return CViewScreen::GetInstance().ScreenRect();
}

CView* ScreenRoot() {
  return CViewScreen::GetInstance().root.Get();
}
