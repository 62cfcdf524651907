#include "frontend/board/fan_controller.h"

#include <algorithm>

#include "frontend/board/curve_units.h"
#include "platform/hardware/hardware.h"
#include "platform/protocols/fan_settings.h"

namespace {

constexpr uint8_t kFullDuty = 255;
constexpr int kSteepestSlope = FanChannel::kSlopeMask;
constexpr uint32_t kLeastDegreesApart = 1;
// The first and last points that each kind of programming takes from a curve.
constexpr size_t kProfileStart = 0;
constexpr size_t kTwoPointEnd = 1;
constexpr size_t kThreePointEnd = 2;
constexpr size_t kManualStart = 1;
constexpr size_t kManualEnd = 3;

// The controller takes a byte of each value.
struct CurvePoint {
  uint8_t temperature;
  uint8_t duty;
};

CurvePoint PointOf(const FanCurve& curve, size_t index) {
  return {static_cast<uint8_t>(curve.temperatures[index]),
          static_cast<uint8_t>(curve.duties[index])};
}

CurvePoint AtFullDuty(const FanCurve& curve, size_t index) {
  return {PointOf(curve, index).temperature, kFullDuty};
}

// In eighths of a duty step per degree.
int Slope(CurvePoint from, CurvePoint to) {
  const int degrees = to.temperature - from.temperature;
  return degrees > 0 ? (to.duty - from.duty) * 8 / degrees : kSteepestSlope;
}

// The slope's field holds no more than the steepest rise; a steeper one rises that fast, so the
// fan reaches its duties sooner, never later. A curve kept to the rule does not fall.
uint8_t LimitedSlope(CurvePoint from, CurvePoint to) {
  return static_cast<uint8_t>(std::clamp(Slope(from, to), 0, kSteepestSlope));
}

// A knee can only make the curve steeper. Past a knee that would flatten it, the lower slope goes
// on, so that the fan runs above the curve and reaches full speed sooner, never below it. Returns
// the slope and the knee's change of it.
std::pair<uint8_t, uint8_t> SegmentSlopes(CurvePoint start, CurvePoint knee, CurvePoint end) {
  const uint8_t lower = LimitedSlope(start, knee);
  const uint8_t upper = LimitedSlope(knee, end);
  return {lower, static_cast<uint8_t>(std::max(upper, lower) - lower)};
}

struct DriveBit {
  size_t header;
  uint32_t mask;
};

constexpr DriveBit kDriveBits[] = {{1, 1U << 3}, {2, 1U << 4}, {5, 1U << 2}};

void ChangeBits(uint64_t address, uint32_t mask, bool on) {
  const auto value = ReadMmio<uint32_t>(address);
  WriteMmio<uint32_t>(address, on ? value | mask : value & ~mask);
}

}  // namespace

void KeepCurveToRule(FanCurve& curve, size_t first, size_t last, uint32_t minimum_duty) {
  auto& degrees = curve.temperatures;
  degrees[last] = std::min(degrees[last], kHottestCurveDegrees);
  for (size_t i = last; i-- > first;) {
    const uint32_t next = degrees[i + 1];
    degrees[i] = std::min(degrees[i], next >= kLeastDegreesApart ? next - kLeastDegreesApart : 0);
  }
  // Only where the colder end has no room left do points move hotter.
  for (size_t i = first + 1; i <= last; ++i) {
    degrees[i] = std::max(degrees[i], degrees[i - 1] + kLeastDegreesApart);
  }
  KeepDutiesToRule(curve, first, last, minimum_duty);
}

void KeepDutiesToRule(FanCurve& curve, size_t first, size_t last, uint32_t minimum_duty) {
  uint32_t least = std::min(minimum_duty, kFullFanDuty);
  for (size_t i = first; i <= last; ++i) {
    curve.duties[i] = std::clamp(curve.duties[i], least, kFullFanDuty);
    least = curve.duties[i];
  }
}

uint32_t LeastDuty(uint32_t needed) {
  return std::max(needed, PercentToDuty(kLeastTurningPercent));
}

uint32_t LeastDutyOf(const FanCurveSet& curves) {
  return LeastDuty(curves.minimum_duty);
}

void FanController::ApplyMode(const FanCurveSet& curves, FanMode mode, bool fan_off,
                              uint32_t preset_least_duty) {
  FanCurve curve = curves.CurveOf(mode);
  switch (mode) {
    case FanMode::Standard:
    case FanMode::Silent:
    case FanMode::Turbo: {
      const uint32_t least = LeastDuty(preset_least_duty);
      if (curves.drive_type != FanDriveType::Dc) {
        KeepCurveToRule(curve, kProfileStart, kTwoPointEnd, least);
        return ProgramFanCurve2Point(curve);
      }
      KeepCurveToRule(curve, kProfileStart, kThreePointEnd, least);
      return ProgramFanCurve3Point(curve);
    }
    case FanMode::Manual: {
      KeepCurveToRule(curve, kManualStart, kManualEnd, LeastDutyOf(curves));
      ProgramFanCurveManual(curve);
      const bool may_stop = fan_off && fan_ != kCpuFan;
      return Write(channel_.stop_temperature,
                   may_stop ? PointOf(curve, kManualStart).temperature : FanChannel::kNeverStop);
    }
    case FanMode::FullSpeed:
      return SetFanFullSpeed();
  }
}

// Latched like every curve, or a controller that waits for the latch would keep the old one.
void FanController::SetFanFullSpeed() {
  Write(channel_.stop_temperature, FanChannel::kNeverStop);
  Write(channel_.start_duty, kFullDuty);
  Write(channel_.slope_change, 0);
  ClearFurtherKnees();
  Latch();
}

void FanController::ProgramFanCurve2Point(const FanCurve& curve) {
  WriteFirstSegment(curve, 1, LimitedSlope(PointOf(curve, 0), AtFullDuty(curve, 1)));
  Write(channel_.slope_change, 0);
  ClearFurtherKnees();
  Latch();
}

void FanController::ProgramFanCurve3Point(const FanCurve& curve) {
  const CurvePoint knee = PointOf(curve, 1);
  const auto [slope, change] = SegmentSlopes(PointOf(curve, 0), knee, AtFullDuty(curve, 2));
  Write(channel_.slope_change, 0);
  WriteFirstSegment(curve, 2, slope);
  WriteKnee(knee.temperature, change);
  Latch();
}

void FanController::ProgramFanCurveManual(const FanCurve& curve) {
  const CurvePoint start = PointOf(curve, kManualStart);
  const CurvePoint knee = PointOf(curve, kManualStart + 1);
  const CurvePoint end = PointOf(curve, kManualEnd);
  const auto [slope, change] = SegmentSlopes(start, knee, end);

  Write(channel_.slope_change, 0);
  Write(channel_.start_temperature, start.temperature);
  Write(channel_.full_temperature, end.temperature);
  Write(channel_.start_duty, start.duty);
  Write(channel_.slope, (Read(channel_.slope) & ~FanChannel::kSlopeMask) | slope);
  WriteKnee(knee.temperature, change);
  Latch();
}

void FanController::WriteFirstSegment(const FanCurve& curve, size_t full_speed_point,
                                      uint8_t slope) {
  Write(channel_.stop_temperature, FanChannel::kNeverStop);
  Write(channel_.start_temperature, PointOf(curve, 0).temperature);
  Write(channel_.full_temperature, PointOf(curve, full_speed_point).temperature);
  Write(channel_.start_duty, PointOf(curve, 0).duty);
  Write(channel_.slope, slope);
  Write(channel_.curve_options, 0);
}

void FanController::WriteKnee(uint8_t temperature, uint8_t slope_change) {
  Write(channel_.knee_temperature, temperature);
  Write(channel_.knee_options, 0);
  Write(channel_.slope_change, slope_change | FanChannel::kKneeEnabled);
  ClearFurtherKnees();
}

void FanController::ClearFurtherKnees() {
  Write(channel_.second_slope_change, 0);
  Write(channel_.third_slope_change, 0);
}

void FanController::Latch() {
  Write(channel_.control, Read(channel_.control) | FanChannel::kLatchBit);
  Write(FanChannel::kLatch, Read(FanChannel::kLatch) | FanChannel::kLatchBit);
  Write(FanChannel::kLatch, Read(FanChannel::kLatch) & ~FanChannel::kLatchBit);
}

uint8_t FanController::Read(FanRegister place) const {
  uint8_t value = 0;
  registers_.Read(place.bank, place.number, &value);
  return value;
}

void FanController::Write(FanRegister place, uint8_t value) {
  registers_.Write(place.bank, place.number, value);
}

void SetFanDriveBits(size_t header, bool pwm) {
  const auto* bit = std::ranges::find(kDriveBits, header, &DriveBit::header);
  if (bit == std::end(kDriveBits)) return;
  ChangeBits(kFanPwmSelectAddress, bit->mask, pwm);
  if (pwm) ChangeBits(kFanPwmInhibitAddress, bit->mask, false);
}
