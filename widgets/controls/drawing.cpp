#include "widgets/controls/drawing.h"

#include <vector>

#include "gfx/images/image_cache.h"
#include "gfx/view/view.h"
#include "include/core/SkCanvas.h"
#include "include/core/SkPaint.h"
#include "widgets/controls/fan_curve_layout.h"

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

Point ChartPoint(const FanCurve& curve, size_t index) {
  return {static_cast<int>(curve.temperatures[index]), static_cast<int>(curve.duties[index])};
}

void FanPlot::Draw(SkCanvas& canvas, const FanCurve& curve, const Pen& pen, int start_x) const {
  const auto vertex = [&](size_t i) {
    const Point point = ChartToScreen(ChartPoint(curve, i));
    return Point{origin.x + point.x, origin.y + point.y};
  };
  start_x = ChartToScreen({start_x, 0}).x;
  const int bottom = height - origin.y;
  std::vector<Point> line{
      {origin.x, bottom}, {origin.x + start_x, bottom}, {origin.x + start_x, vertex(0).y}};
  for (size_t i = 0; i < kFanCurvePoints; ++i) line.push_back(vertex(i));
  line.push_back({width - origin.x, line.back().y});
  DrawPolyline(canvas, line, pen);
}
