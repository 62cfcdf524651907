// A small chart: a history of samples, one to a pixel column, or the active curve of a fan.
#pragma once

#include <span>
#include <vector>

#include "gfx/control/control.h"
#include "gfx/time/timer_service.h"
#include "widgets/values/fan_curve_set.h"

// PropertyId::GraphSettings points to one.
struct CurveGraphSettings {
  enum class Kind : uint8_t { History = 0, FanCurve = 1 };

  Kind kind = Kind::History;
  uint16_t value_range = 0;  // the sample that reaches the top
  uint16_t temperature_range = 0;
};

class CCurveGraph : public CControl {
 public:
  explicit CCurveGraph(CView* parent) : CControl(parent) {}

  void ApplyProperties(const PropertyList& properties) override;
  CView* GetContent() override { return GetView(); }
  void OnDraw(SkCanvas& canvas) override;

  // The oldest first. The owner writes them and then requests an update of the view.
  std::span<uint16_t> Samples() { return samples_; }
  // In chart form.
  const FanCurveSet& FanCurves() const { return curves_; }
  void SetFanCurves(const FanCurveSet& curves);
  // From now on sends Timer, without a value, every `ticks` ticks of the timer service.
  void StartTimer(uint32_t ticks);

 private:
  static constexpr Color kDefaultLineColor = 0xFFF2B700;

  void DrawHistory(SkCanvas& canvas) const;
  void DrawFanCurve(SkCanvas& canvas) const;

  std::vector<uint16_t> samples_;
  CurveGraphSettings settings_;
  FanCurveSet curves_;
  Point origin_;
  Color line_color_ = kDefaultLineColor;
  CTimerSink timer_;
};
