// Resizes a view with the pointer. The limits bound its width and height.
#pragma once

#include "gfx/canvas/geometry.h"
#include "gfx/gestures/gesture.h"

class CDragResizer final : public Gesture {
 public:
  void OnPress();
  void OnMove(int x, int y) override;
  void OnRelease() { End(); }

 private:
  Point press_;
  int start_width_ = 0;
  int start_height_ = 0;
};
