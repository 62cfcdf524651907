// Turns a fan's curve into the registers of the board's fan controller.
#pragma once

#include <cstddef>

#include "platform/protocols/fan_register.h"
#include "widgets/values/fan_curve_set.h"

// The hottest temperature that a curve may name, which the controller's fields hold.
inline constexpr uint32_t kHottestCurveDegrees = 100;

// The rule of every curve that reaches the controller, for the points from `first` to `last`:
// their temperatures rise, at least a degree apart; their duties never fall, and none is below
// `minimum_duty`. A point out of order moves colder, so that the fan starts sooner.
void KeepCurveToRule(FanCurve& curve, size_t first, size_t last, uint32_t minimum_duty);
// The duties' part of the rule alone.
void KeepDutiesToRule(FanCurve& curve, size_t first, size_t last, uint32_t minimum_duty);

// The least duty that a curve may have: what the fan needs, and never less than any fan turns at.
uint32_t LeastDuty(uint32_t needed);
// The least duty of the manual curve: what the record says the fan needs.
uint32_t LeastDutyOf(const FanCurveSet& curves);

// One channel of the controller. A curve takes effect when the channel is latched, at once.
class FanController {
 public:
  FanController(const FanRegisterProtocol& registers, size_t fan)
      : registers_(registers), fan_(fan), channel_(fan) {}

  // Programs the curve of `mode`, kept to the rule: a preset at `preset_least_duty` or above, the
  // manual curve at the record's minimum duty or above. With `fan_off`, a chassis fan stands still
  // below a manual curve; the CPU fan never does.
  void ApplyMode(const FanCurveSet& curves, FanMode mode, bool fan_off, uint32_t preset_least_duty);

 private:
  void SetFanFullSpeed();
  void ProgramFanCurve2Point(const FanCurve& curve);
  void ProgramFanCurve3Point(const FanCurve& curve);
  void ProgramFanCurveManual(const FanCurve& curve);
  void WriteFirstSegment(const FanCurve& curve, size_t full_speed_point, uint8_t slope);
  void WriteKnee(uint8_t temperature, uint8_t slope_change);
  void ClearFurtherKnees();
  void Latch();

  uint8_t Read(FanRegister place) const;
  void Write(FanRegister place, uint8_t value);

  const FanRegisterProtocol& registers_;
  const size_t fan_;
  const FanChannel channel_;
};

// Switches a fan header between DC and PWM drive. The CPU fan's header has no such switch.
void SetFanDriveBits(size_t header, bool pwm);
