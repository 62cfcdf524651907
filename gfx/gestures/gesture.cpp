#include "gfx/gestures/gesture.h"

#include "gfx/input/input_manager.h"

void Gesture::Begin() {
  End();
  // With every slot taken the gesture stays inactive and follows nothing.
  active_ = CInputManager::GetInstance().AddMouseHandler(this);
}

void Gesture::End() {
  CInputManager* input = CInputManager::Current();
  if (std::exchange(active_, false) && input) input->RemoveMouseHandler(this);
}
