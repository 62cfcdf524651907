#include "widgets/controls/curve_graph.h"

#include <algorithm>

#include "include/core/SkCanvas.h"
#include "include/core/SkPath.h"
#include "widgets/controls/drawing.h"
#include "widgets/widget_event.h"

namespace {

constexpr uint16_t kHistoryFillImage = 1838;
constexpr Color kHistoryLineColor = 0x77FFFFFF;
constexpr float kCurveWidth = 2;

}  // namespace

void CCurveGraph::ApplyProperties(const PropertyList& properties) {
  CControl::ApplyProperties(properties);
  for (const ItemProperty& property : properties) {
    switch (property.id) {
      case PropertyId::Width:
        samples_.resize(std::max(property.AsInt(), 0));
        break;
      case PropertyId::FanCurves:
        if (const auto* curves = property.As<const FanCurveSet*>()) SetFanCurves(*curves);
        break;
      case PropertyId::GraphSettings:
        if (const auto* settings = property.As<const CurveGraphSettings*>()) settings_ = *settings;
        break;
      case PropertyId::OriginX:
        origin_.x = property.AsInt();
        break;
      case PropertyId::OriginY:
        origin_.y = property.AsInt();
        break;
      case PropertyId::LineColor:
        line_color_ = property.AsColor();
        break;
      default:
        break;
    }
  }
  GetView()->SetShowImage(true);
}

void CCurveGraph::SetFanCurves(const FanCurveSet& curves) {
  curves_ = curves;
  GetView()->RequestUpdate();
}

void CCurveGraph::StartTimer(uint32_t ticks) {
  timer_.Start(GetView(), ticks, [this] { SendEvent(WidgetEvent::Timer); });
}

void CCurveGraph::OnDraw(SkCanvas& canvas) {
  CWidget::OnDraw(canvas);
  if (settings_.kind == CurveGraphSettings::Kind::History) return DrawHistory(canvas);
  DrawFanCurve(canvas);
}

void CCurveGraph::DrawHistory(SkCanvas& canvas) const {
  if (samples_.empty() || settings_.value_range == 0) return;
  const int height = GetView()->GetHeight();
  std::vector<Point> line;
  SkPath area;
  area.moveTo(0, height);
  for (const uint16_t sample : samples_) {
    line.push_back(
        {static_cast<int>(line.size()), height - height * sample / settings_.value_range});
    area.lineTo(line.back().x, line.back().y);
  }
  area.lineTo(line.back().x, height);
  area.close();

  canvas.save();
  canvas.clipPath(area);
  DrawImageOverView(canvas, {style.face_image.normal.guid, kHistoryFillImage}, *GetView());
  canvas.restore();
  DrawPolyline(canvas, line, {.color = kHistoryLineColor, .smooth = true});
}

void CCurveGraph::DrawFanCurve(SkCanvas& canvas) const {
  FanCurve curve = curves_.CurveOf(curves_.mode);
  if (curves_.mode == FanMode::Manual) curve.duties[0] = curve.duties[1];
  const FanPlot plot{origin_, GetView()->GetWidth(), GetView()->GetHeight()};
  plot.Draw(canvas, curve, {.color = line_color_, .width = kCurveWidth, .smooth = true});
}
