#include "widgets/containers/fill_rect.h"

#include "include/core/SkCanvas.h"
#include "include/core/SkPaint.h"

void FillRect(SkCanvas& canvas, const Rect& rect, Color color) {
  if (rect.IsEmpty()) return;
  SkPaint paint;
  paint.setColor(color);
  canvas.drawIRect(SkIRect::MakeLTRB(rect.left, rect.top, rect.right, rect.bottom), paint);
}
