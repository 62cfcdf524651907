#include "gfx/view/line_shape.h"

#include "gfx/view/view.h"
#include "include/core/SkCanvas.h"
#include "include/core/SkPaint.h"
#include "include/effects/SkGradientShader.h"

namespace {

sk_sp<SkShader> Fade(int x, int y, int radius, Color inner, Color outer) {
  if (radius <= 0) return nullptr;
  const SkColor colors[] = {inner, outer};
  return SkGradientShader::MakeRadial(SkPoint::Make(x, y), radius, colors, nullptr,
                                      std::size(colors), SkTileMode::kClamp);
}

}  // namespace

CLineShape::CLineShape(CView* parent, Mode mode, bool vertical) : mode_(mode), vertical_(vertical) {
  CreateView(parent);
}

void CLineShape::OnDraw(SkCanvas& canvas) {
  const int width = GetView()->GetWidth();
  const int height = GetView()->GetHeight();
  const Color color = GetView()->GetTextColor();
  const int middle_x = width / 2;
  const int middle_y = height / 2;
  SkPaint paint;
  paint.setColor(color);

  switch (mode_) {
    case Mode::Edge:
      canvas.drawLine(vertical_ ? width - 1 : 0, vertical_ ? 0 : height - 1,
                      vertical_ ? width - 1 : width, vertical_ ? height : height - 1, paint);
      return;
    case Mode::Center:
      break;
    case Mode::FadeLeft:
      paint.setShader(Fade(width, middle_y, width, color, kTransparent));
      break;
    case Mode::FadeRight:
      paint.setShader(Fade(0, middle_y, width, color, WithAlpha(color, 0)));
      break;
    case Mode::FadeOutward:
      paint.setShader(Fade(middle_x, middle_y, middle_x, color, kTransparent));
      break;
    default:
      return;
  }
  // The true middle, so that a line of odd thickness covers whole pixels.
  paint.setStrokeWidth(vertical_ ? width : height);
  if (vertical_) {
    canvas.drawLine(width / 2.0f, 0, width / 2.0f, height, paint);
  } else {
    canvas.drawLine(0, height / 2.0f, width, height / 2.0f, paint);
  }
}
