// Conversions between our geometry and Skia's.
#pragma once

#include "gfx/canvas/geometry.h"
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

// With a pixel to spare for the edges.
inline Rect BoundsAfter(const SkMatrix& matrix, const Rect& rect) {
  return Enclosing(matrix.mapRect(SkRect::Make(ToSkia(rect)))).Grown(1);
}
