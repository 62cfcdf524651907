#include "gfx/gestures/gesture.h"

#include "gfx/input/input_manager.h"
#include "gfx/run/loop_passes.h"

void Gesture::Begin() {
  End();
  // With every slot taken the gesture stays inactive and follows nothing.
  active_ = CInputManager::GetInstance().AddMouseHandler(this);
}

void Gesture::End() {
  if (std::exchange(active_, false) && GraphicsRunning()) {
    CInputManager::GetInstance().RemoveMouseHandler(this);
  }
}
