/*
 * Converts design sizes to pixels of the running screen, each axis by its own factor, which is 1
 * outside a run.
 */
#include "gfx/screen/screen_scale.h"

#include "gfx/graphics_runtime.h"

float HorizontalScale() {
  const GraphicsRuntime* runtime = GraphicsRuntime::Current();
  return runtime ? static_cast<float>(runtime->frame_buffer.Width()) / kDesignWidth : 1.0f;
}

float VerticalScale() {
  const GraphicsRuntime* runtime = GraphicsRuntime::Current();
  return runtime ? static_cast<float>(runtime->frame_buffer.Height()) / kDesignHeight : 1.0f;
}

int ScaleX(int design_pixels) {
  // The cast drops the fraction: at a factor of 1.5, 3 becomes 4.
  return static_cast<int>(static_cast<float>(design_pixels) * HorizontalScale());
}

int ScaleY(int design_pixels) {
  return static_cast<int>(static_cast<float>(design_pixels) * VerticalScale());
}
