#include "frontend/board/fan_controller.h"

#include <algorithm>

#include "platform/hardware/hardware.h"

namespace {

constexpr uint8_t kFullDuty = 255;
constexpr int kSteepestSlope = FanChannel::kSlopeMask;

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

// The controller knows no falling curve; it takes the steepest rise for one, which is safe.
uint8_t LimitedSlope(CurvePoint from, CurvePoint to) {
  const int slope = Slope(from, to);
  return static_cast<uint8_t>(slope < 0 ? kSteepestSlope : std::min(slope, kSteepestSlope));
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

void FanController::ApplyMode(const FanCurveSet& curves, FanMode mode, bool fan_off) {
  const FanCurve& curve = curves.CurveOf(mode);
  switch (mode) {
    case FanMode::Standard:
    case FanMode::Silent:
    case FanMode::Turbo:
      return curves.drive_type == FanDriveType::Dc ? ProgramFanCurve3Point(curve)
                                                   : ProgramFanCurve2Point(curve);
    case FanMode::Manual:
      ProgramFanCurveManual(curve);
      return Write(channel_.stop_temperature,
                   fan_off ? PointOf(curve, 1).temperature : FanChannel::kNeverStop);
    case FanMode::FullSpeed:
      return SetFanFullSpeed();
  }
}

void FanController::SetFanFullSpeed() {
  Write(channel_.stop_temperature, FanChannel::kNeverStop);
  Write(channel_.start_duty, kFullDuty);
  Write(channel_.slope_change, 0);
  ClearFurtherKnees();
}

void FanController::ProgramFanCurve2Point(const FanCurve& curve) {
  WriteFirstSegment(curve, 1, Slope(PointOf(curve, 0), AtFullDuty(curve, 1)));
  Write(channel_.slope_change, 0);
  ClearFurtherKnees();
  Latch();
}

void FanController::ProgramFanCurve3Point(const FanCurve& curve) {
  const CurvePoint knee = PointOf(curve, 1);
  const int lower = Slope(PointOf(curve, 0), knee);
  const int upper = Slope(knee, AtFullDuty(curve, 2));
  Write(channel_.slope_change, 0);
  WriteFirstSegment(curve, 2, lower);
  WriteKnee(knee.temperature, upper - lower);
  Latch();
}

void FanController::ProgramFanCurveManual(const FanCurve& curve) {
  const CurvePoint start = PointOf(curve, 1);
  const CurvePoint knee = PointOf(curve, 2);
  const CurvePoint end = PointOf(curve, 3);
  uint8_t lower = LimitedSlope(start, knee);
  uint8_t upper = LimitedSlope(knee, end);
  // A knee can only make the curve steeper.
  if (upper < lower && start.temperature < end.temperature)
    lower = upper = LimitedSlope(start, end);

  Write(channel_.slope_change, 0);
  Write(channel_.start_temperature, start.temperature);
  Write(channel_.full_temperature, end.temperature);
  Write(channel_.start_duty, start.duty);
  Write(channel_.slope, (Read(channel_.slope) & ~FanChannel::kSlopeMask) | lower);
  WriteKnee(knee.temperature, upper - lower);
  Latch();
}

void FanController::WriteFirstSegment(const FanCurve& curve, size_t full_speed_point,
                                      uint8_t slope) {
  Write(channel_.stop_temperature, FanChannel::kNeverStop);
  Write(channel_.start_temperature, PointOf(curve, 0).temperature);
  Write(channel_.full_temperature, PointOf(curve, full_speed_point).temperature);
  Write(channel_.start_duty, PointOf(curve, 0).duty);
  Write(channel_.slope, slope & FanChannel::kSlopeMask);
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
