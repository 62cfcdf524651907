#include "gfx/canvas/screen_scale.h"

#include "gfx/run/run_part.h"

float HorizontalScale() {
  const ScreenScale* scale = RunPart<ScreenScale>::Find();
  return scale ? scale->horizontal : 1.0f;
}

float VerticalScale() {
  const ScreenScale* scale = RunPart<ScreenScale>::Find();
  return scale ? scale->vertical : 1.0f;
}

int ScaleX(int design_pixels) {
  return static_cast<int>(static_cast<float>(design_pixels) * HorizontalScale());
}

int ScaleY(int design_pixels) {
  return static_cast<int>(static_cast<float>(design_pixels) * VerticalScale());
}
