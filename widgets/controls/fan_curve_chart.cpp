#include "widgets/controls/fan_curve_chart.h"

#include <algorithm>

#include "gfx/canvas/screen_scale.h"
#include "gfx/input/input_manager.h"
#include "gfx/overlays/tool_tip.h"
#include "gfx/screen/root_window.h"
#include "platform/base/format.h"
#include "widgets/controls/drawing.h"
#include "widgets/controls/fan_curve_layout.h"
#include "widgets/front_end_services.h"
#include "widgets/widget_event.h"

namespace {

constexpr float kLineWidth = 2;
constexpr Color kPresetColor = 0xFFF2B700;
constexpr Color kSavedColor = 0xFFCCCCCC;
constexpr Color kEditedColor = 0xFFFF0000;

constexpr int kTooltipDrop = 32;
constexpr int kTooltipWidth = 140;
constexpr int kTooltipHeight = 25;
// What the tooltip needs between the pointer and the screen's right and bottom edges.
constexpr Point kTooltipRoom{115, 57};

void HideTooltip() {
  CView& tooltip = *CRootWindow::GetInstance().ToolTip().GetView();
  tooltip.SetPosition(0, 0);
  tooltip.SetSize(0, 0);
  tooltip.SetVisible(false);
  tooltip.SendToBack();
}

}  // namespace

CFanCurveChart::CFanCurveChart(CView* parent)
    : CControl(parent), point_container_(CView::Create(ContentView())) {
  const Ref<CFanCurveLayout> layout = MakeRef<CFanCurveLayout>([this](CView& point) {
    GetView()->RequestUpdate();
    ShowPointTooltip(point);
  });
  layout_ = layout.Get();
  point_container_->SetLayout(layout);
}

void CFanCurveChart::ApplyProperties(const PropertyList& properties) {
  CControl::ApplyProperties(properties);
  if (const auto* x = FindProperty(properties, PropertyId::OriginX)) origin_.x = x->AsInt();
  if (const auto* y = FindProperty(properties, PropertyId::OriginY)) origin_.y = y->AsInt();
  const ItemProperty* curves = FindProperty(properties, PropertyId::FanCurves);
  if (curves && curves->As<const FanCurveSet*>()) SetCurves(*curves->As<const FanCurveSet*>());
}

void CFanCurveChart::SetCurves(const FanCurveSet& curves) {
  curves_ = curves;
  fan_off = curves.fan_off != 0;
  drive_type = curves.drive_type;
  GetView()->RequestUpdate();
}

void CFanCurveChart::SetMode(FanMode mode) {
  mode_ = mode;
  layout_->editable = mode == FanMode::Manual;
  const size_t count = layout_->PointCount();
  for (size_t i = 0; i < count; ++i)
    layout_->PointView(i).SetVisible(layout_->editable && i != 0 && i != count - 1);
  GetView()->RequestUpdate();
}

size_t CFanCurveChart::CurvePointCount() const {
  return std::min(layout_->PointCount(), kFanCurvePoints);
}

FanCurve CFanCurveChart::GetPoints() const {
  FanCurve curve;
  for (size_t i = 0; i < CurvePointCount(); ++i) {
    const CView& view = layout_->PointView(i);
    // On a small screen the way back is not exact, so a point that has not moved keeps its value.
    const Point saved = ChartPoint(curves_.manual, i);
    const Point rest = ChartToScreen(saved);
    curve.temperatures[i] = view.GetX() == rest.x ? saved.x : ChartPositionOf(view).x;
    curve.duties[i] = view.GetY() == rest.y ? saved.y : ChartPositionOf(view).y;
  }
  // A point dragged onto a hidden end's level is at that end's duty, which the way back from the
  // screen may miss by a pixel of the design grid.
  if (CurvePointCount() == kFanCurvePoints) {
    const size_t last = kFanCurvePoints - 1;
    for (size_t i = 1; i < last; ++i) {
      uint32_t& y = curve.duties[i];
      if (!layout_->PointView(0).GetVisible()) y = std::min(y, curve.duties[0]);
      if (!layout_->PointView(last).GetVisible()) y = std::max(y, curve.duties[last]);
    }
  }
  return curve;
}

Point CFanCurveChart::PlaceOf(const CView& point) const {
  const FanCurve points = GetPoints();
  for (size_t i = 0; i < CurvePointCount(); ++i) {
    if (&layout_->PointView(i) == &point) return ChartPoint(points, i);
  }
  return ChartPositionOf(point);
}

void CFanCurveChart::SavePoints() {
  const FanCurve points = GetPoints();
  std::copy_n(points.temperatures.begin(), CurvePointCount(), curves_.manual.temperatures.begin());
  std::copy_n(points.duties.begin(), CurvePointCount(), curves_.manual.duties.begin());
  curves_.fan_off = fan_off;
  curves_.drive_type = drive_type;
  if (mode_ == FanMode::Manual) changed = false;
  GetView()->RequestUpdate();
}

void CFanCurveChart::RestorePoints() {
  if (mode_ != FanMode::Manual) return;
  for (size_t i = 0; i < CurvePointCount(); ++i) {
    const Point rest = ChartToScreen(ChartPoint(curves_.manual, i));
    layout_->PointView(i).SetPosition(rest.x, rest.y);
  }
  SavePoints();
}

void CFanCurveChart::OnDraw(SkCanvas& canvas) {
  CWidget::OnDraw(canvas);
  if (layout_->PointCount() == 0) return;
  const FanPlot plot{origin_, GetView()->GetWidth(), ContentView()->GetHeight()};
  if (mode_ != FanMode::Manual)
    return plot.Draw(canvas, curves_.CurveOf(mode_), {kPresetColor, kLineWidth, true});
  DrawManualCurve(canvas, plot, curves_.manual, kSavedColor);
  if (CurvePointCount() == kFanCurvePoints)
    DrawManualCurve(canvas, plot, GetPoints(), kEditedColor);
}

// Below its second point the fan keeps that point's duty, or stands still.
void CFanCurveChart::DrawManualCurve(SkCanvas& canvas, const FanPlot& plot, FanCurve curve,
                                     Color color) const {
  curve.temperatures[0] = curve.temperatures[1];
  curve.duties[0] = curve.duties[1];
  plot.Draw(canvas, curve, {color, kLineWidth, true},
            fan_off ? static_cast<int>(curve.temperatures[1]) : 0);
}

void CFanCurveChart::ShowPointTooltip(const CView& point) {
  const CRootWindow& screen = CRootWindow::GetInstance();
  const Point pointer = CInputManager::GetInstance().PointerPosition();
  if (pointer.x + kTooltipRoom.x >= screen.Width() ||
      pointer.y + kTooltipRoom.y >= screen.Height()) {
    return HideTooltip();
  }
  CView& tooltip = *screen.ToolTip().GetView();
  tooltip.SetPosition(pointer.x, pointer.y + kTooltipDrop);
  tooltip.SetSize(ScaleX(kTooltipWidth), kTooltipHeight);
  tooltip.SetVisible(true);
  tooltip.BringToFront();
  const Point place = PlaceOf(point);
  screen.ToolTip().SetText(Format(
      u"%s: %d\u00B0C\n%s: %d%%", TranslatedText(WidgetText::FanPointTemperature),
      TemperatureAt(place.x), TranslatedText(WidgetText::FanPointDuty), DutyPercentAt(place.y)));
}

void CFanCurveChart::OnMouseUp(const PointerEvent&) {
  GetView()->RequestUpdate();
  HideTooltip();
  changed = true;
  if (IsValidUserId(GetUserId())) SendEvent(WidgetEvent::Commit);
}

void CFanCurveChart::OnWidthChanged() {
  CWidget::OnWidthChanged();
  point_container_->SetWidth(ContentView()->GetWidth());
}

void CFanCurveChart::OnHeightChanged() {
  CWidget::OnHeightChanged();
  point_container_->SetHeight(ContentView()->GetHeight());
}
