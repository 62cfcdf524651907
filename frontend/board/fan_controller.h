// Turns a fan's curve into the registers of the board's fan controller.
#pragma once

#include <cstddef>

#include "platform/protocols/fan_register.h"
#include "widgets/values/fan_curve_set.h"

// One channel of the controller. What is programmed takes effect at once.
class FanController {
 public:
  FanController(const FanRegisterProtocol& registers, size_t fan)
      : registers_(registers), channel_(fan) {}

  // With `fan_off`, the fan stands still below a manual curve.
  void ApplyMode(const FanCurveSet& curves, FanMode mode, bool fan_off);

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
  const FanChannel channel_;
};

// Switches a fan header between DC and PWM drive. The CPU fan's header has no such switch.
void SetFanDriveBits(size_t header, bool pwm);
