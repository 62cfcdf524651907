// How a view turns on the screen.
#pragma once

#include "gfx/canvas/skia_geometry.h"
#include "gfx/view/view.h"
#include "include/core/SkMatrix.h"

// A rotation about the view's pivot, in screen coordinates.
inline SkMatrix RotationAboutPivot(const CView& view, int degrees) {
  return SkMatrix::RotateDeg(
      degrees, SkPoint::Make(view.GetAbsX() + view.GetPivotX(), view.GetAbsY() + view.GetPivotY()));
}
