#include "gfx/gestures/gesture.h"

#include "gfx/graphics_runtime.h"

void Gesture::Begin() {
  End();
  active_ = true;
  CInputManager::GetInstance().AddMouseHandler(this);
}

void Gesture::End() {
  GraphicsRuntime* runtime = GraphicsRuntime::Current();
  if (std::exchange(active_, false) && runtime) runtime->input.RemoveMouseHandler(this);
}
