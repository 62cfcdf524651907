#include "gfx/canvas/screen_scale.h"

int ScaleX(int design_pixels) {
  return static_cast<int>(static_cast<float>(design_pixels) * HorizontalScale());
}

int ScaleY(int design_pixels) {
  return static_cast<int>(static_cast<float>(design_pixels) * VerticalScale());
}
