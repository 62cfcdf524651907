#include "widgets/controls/drawing.h"

#include <vector>

#include "gfx/images/image_cache.h"
#include "gfx/view/view.h"
#include "include/core/SkCanvas.h"
#include "include/core/SkPaint.h"

void DrawPolyline(SkCanvas& canvas, std::span<const Point> points, const Pen& pen) {
  SkPaint paint;
  paint.setColor(pen.color);
  paint.setStrokeWidth(pen.width);
  paint.setAntiAlias(pen.smooth);
  std::vector<SkPoint> vertices;
  for (const Point& point : points) vertices.push_back(SkPoint::Make(point.x, point.y));
  canvas.drawPoints(SkCanvas::kPolygon_PointMode, vertices, paint);
}

void DrawImageOverView(SkCanvas& canvas, const ImageReference& image, const CView& view) {
  const Ref<Image> picture = CImageCache::GetInstance().GetImage(image.guid, image.id);
  if (picture) picture->DrawStretched(canvas, 0, 0, view.GetWidth(), view.GetHeight());
}

void FanPlot::Draw(SkCanvas& canvas, const FanCurve& curve, const Pen& pen, int start_x) const {
  const auto vertex = [&](size_t i) {
    return Point{static_cast<int>(origin.x + curve.temperatures[i]),
                 static_cast<int>(origin.y + curve.duties[i])};
  };
  const int bottom = height - origin.y;
  std::vector<Point> line{
      {origin.x, bottom}, {origin.x + start_x, bottom}, {origin.x + start_x, vertex(0).y}};
  for (size_t i = 0; i < kFanCurvePoints; ++i) line.push_back(vertex(i));
  line.push_back({width - origin.x, line.back().y});
  DrawPolyline(canvas, line, pen);
}
