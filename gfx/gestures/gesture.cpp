#include "gfx/gestures/gesture.h"

#include "gfx/graphics_runtime.h"

void Gesture::Begin() {
  End();
  // With every slot taken the gesture stays inactive and follows nothing.
  active_ = CInputManager::GetInstance().AddMouseHandler(this);
}

void Gesture::End() {
  GraphicsRuntime* runtime = GraphicsRuntime::Current();
  if (std::exchange(active_, false) && runtime) runtime->input.RemoveMouseHandler(this);
}
