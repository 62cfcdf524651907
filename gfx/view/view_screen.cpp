#include "gfx/view/view_screen.h"

#include <utility>

#include "gfx/run/loop_passes.h"
#include "gfx/view/view.h"

void CViewScreen::RequestLayoutPass() {
  if (!std::exchange(layout_requested_, true)) MarkLayoutPending();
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
