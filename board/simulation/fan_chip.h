// A fan controller and the three fans on it. Every write to its registers goes to the log.
#pragma once

#include <array>

#include "board/simulation/chipset_model.h"
#include "platform/protocols/fan_register.h"
#include "platform/protocols/fan_settings.h"

// A curve that is written takes effect only when the channel is latched, as on the real part. A
// fan driven below its lowest duty stalls: it stands still.
class FanChip {
 public:
  // The headers' drive bits decide how each fan is driven, and so how slowly it can turn.
  explicit FanChip(const ChipsetModel& chipset) : chipset_(chipset) {}

  // Gives each fan a plain curve, or full speed when its control is off, and tells setup how the
  // fans are driven. Returns the select bits of the headers that start in PWM drive.
  uint32_t PowerOn();

  uint8_t Read(FanRegister place) const;
  void Write(FanRegister place, uint8_t value);

  // What the latched curve drives the fan with, and how fast it turns then.
  int32_t Duty(size_t fan, int32_t degrees) const;
  int32_t Rpm(size_t fan, int32_t degrees) const;
  // Stores the lowest duty at which each fan turns, in the drive that these bits select.
  void Calibrate(uint32_t pwm_select_bits) const;

 private:
  static constexpr size_t kBankCount = 3;
  using Banks = std::array<std::array<uint8_t, 256>, kBankCount>;

  int32_t LowestDuty(size_t fan) const;
  void Set(FanRegister place, uint8_t value);
  void LatchChannels();
  void ReportStill(size_t fan) const;

  const ChipsetModel& chipset_;
  Banks written_{};
  // What the fans run on.
  Banks latched_{};
};
