// A fan controller and the three fans on it. Every write to its registers goes to the log.
#pragma once

#include <array>

#include "platform/protocols/fan_register.h"
#include "platform/protocols/fan_settings.h"

class FanChip {
 public:
  // Gives each fan a plain curve, or full speed when its control is off, and tells setup how the
  // fans are driven. Returns the select bits of the headers that start in PWM drive.
  uint32_t PowerOn();

  uint8_t Read(FanRegister place) const;
  void Write(FanRegister place, uint8_t value);

  int32_t Rpm(size_t fan, int32_t degrees) const;
  // Stores the lowest duty at which each fan turns, in the drive that these bits select.
  void Calibrate(uint32_t pwm_select_bits) const;

 private:
  static constexpr size_t kBankCount = 3;

  int32_t Duty(size_t fan, int32_t degrees) const;
  void Set(FanRegister place, uint8_t value);

  std::array<std::array<uint8_t, 256>, kBankCount> banks_{};
};
