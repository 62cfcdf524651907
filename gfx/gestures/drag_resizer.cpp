/*
 * Sizes the target from the pointer's whole distance since the press added to the starting size,
 * not move by move, so a size held at a limit leaves no drift behind.
 */
#include "gfx/gestures/drag_resizer.h"

#include "gfx/input/input_manager.h"

void CDragResizer::OnPress() {
  if (!target) return;
  press_ = CInputManager::GetInstance().PointerPosition();
  start_width_ = target->GetWidth();
  start_height_ = target->GetHeight();
  Begin();
}

void CDragResizer::OnMove(int x, int y) {
  if (!IsActive() || !target) return;
  const KeepAlive keep_alive(target.Get());
  if (MovesHorizontally(mode)) target->SetWidth(x_limits.Clamp(start_width_ + x - press_.x));
  if (MovesVertically(mode)) target->SetHeight(y_limits.Clamp(start_height_ + y - press_.y));
}
