// Conversions between our geometry and Skia's.
#pragma once

#include "gfx/geometry.h"
#include "gfx/view/view.h"
#include "include/core/SkMatrix.h"
#include "include/core/SkRect.h"

inline SkIRect ToSkia(const Rect& rect) {
  return SkIRect::MakeLTRB(rect.left, rect.top, rect.right, rect.bottom);
}

// The smallest rectangle of whole pixels around `rect`.
inline Rect Enclosing(const SkRect& rect) {
  const SkIRect whole = rect.roundOut();
  return {whole.left(), whole.top(), whole.right(), whole.bottom()};
}

// A rotation about the view's pivot, in screen coordinates.
inline SkMatrix RotationAboutPivot(const CView& view, int degrees) {
  return SkMatrix::RotateDeg(
      degrees, SkPoint::Make(view.GetAbsX() + view.GetPivotX(), view.GetAbsY() + view.GetPivotY()));
}

// With a pixel to spare for the edges.
inline Rect BoundsAfter(const SkMatrix& matrix, const Rect& rect) {
  return Enclosing(matrix.mapRect(SkRect::Make(ToSkia(rect)))).Grown(1);
}
