// Between the units of a fan curve: duties, percentages and the pixels of a chart.
#pragma once

#include <cstdint>

#include "widgets/values/fan_curve_set.h"

inline constexpr uint32_t kFullFanDuty = 255;
// No fan turns below this; a calibration that finds less has failed.
inline constexpr uint32_t kLeastTurningPercent = 10;

// Both round, and stop at full drive.
uint32_t PercentToDuty(uint32_t percent);
uint8_t DutyToPercent(uint32_t duty);

// The size of a chart's plot on the design grid.
struct PlotSize {
  int width;
  int height;
};

FanCurve ScaleCurveToChart(const FanCurve& curve, PlotSize plot);
FanCurveSet ScaleFanCurveSetToChart(FanCurveSet curves, PlotSize plot);
// From the chart of the fan page, the only one that is edited.
FanCurve ScaleChartToCurve(const FanCurve& points);
