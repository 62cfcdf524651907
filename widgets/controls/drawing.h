// Drawing steps that the graphs, the chart and the spinner share.
#pragma once

#include <span>

#include "gfx/canvas/geometry.h"
#include "gfx/images/image_reference.h"
#include "widgets/values/fan_curve_set.h"

class CView;
class SkCanvas;

struct Pen {
  Color color;
  float width = 0;  // 0 is a hairline
  bool smooth = false;
};

void DrawPolyline(SkCanvas& canvas, std::span<const Point> points, const Pen& pen);

// Stretches the picture over the view. A missing picture draws nothing.
void DrawImageOverView(SkCanvas& canvas, const ImageReference& image, const CView& view);

Point ChartPoint(const FanCurve& curve, size_t index);

// A fan curve in chart form is drawn inside a view, `origin` away from each of its edges.
struct FanPlot {
  Point origin;
  int width;
  int height;

  // The line rises from the plot's bottom at `start_x` to the first point's level, runs through the
  // points and keeps the last one's level up to the right edge.
  void Draw(SkCanvas& canvas, const FanCurve& curve, const Pen& pen, int start_x = 0) const;
};
