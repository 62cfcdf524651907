/*
 * Converts fan curves between duties of 0 to 255, percentages and chart pixels, limiting values to
 * their scale on the way.
 */
#include "frontend/board/curve_units.h"

#include <algorithm>

#include "widgets/controls/fan_curve_layout.h"

namespace {

constexpr int kFullScale = 100;  // Degrees across a chart, and percent up it.

}  // namespace

// For example, 60 percent becomes 60 * 255 / 100 = 153.
uint32_t PercentToDuty(uint32_t percent) {
  return Rescale(std::min<uint32_t>(percent, kFullScale), kFullFanDuty, kFullScale);
}

uint8_t DutyToPercent(uint32_t duty) {
  return Rescale(std::min(duty, kFullFanDuty), kFullScale, kFullFanDuty);
}

FanCurve ScaleCurveToChart(const FanCurve& curve, PlotSize plot) {
  FanCurve points;
  for (size_t i = 0; i < kFanCurvePoints; ++i) {
    const int degrees = std::min<uint32_t>(curve.temperatures[i], kFullScale);
    points.temperatures[i] = Rescale(degrees, plot.width, kFullScale);
    // Pixels count downwards, so the percentage is turned over: full duty lands at 0, the top, and
    // zero duty at plot.height.
    points.duties[i] =
        Rescale(kFullScale - DutyToPercent(curve.duties[i]), plot.height, kFullScale);
  }
  return points;
}

// Only the curves are scaled; the set's other fields, such as minimum_duty, keep their units.
FanCurveSet ScaleFanCurveSetToChart(FanCurveSet curves, PlotSize plot) {
  for (FanCurve* curve :
       {&curves.standard, &curves.turbo, &curves.silent, &curves.full_speed, &curves.manual}) {
    *curve = ScaleCurveToChart(*curve, plot);
  }
  return curves;
}

FanCurve ScaleChartToCurve(const FanCurve& points) {
  FanCurve curve;
  for (size_t i = 0; i < kFanCurvePoints; ++i) {
    curve.temperatures[i] = std::max(TemperatureAt(static_cast<int>(points.temperatures[i])), 0);
    // The floor of 0 comes before the unsigned parameter, where a negative percentage would wrap
    // and end up as full duty.
    curve.duties[i] = PercentToDuty(std::max(DutyPercentAt(static_cast<int>(points.duties[i])), 0));
  }
  return curve;
}
