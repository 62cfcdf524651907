// The registers of the fan controller, which its driver reads and writes a byte at a time.
#pragma once

#include "platform/uefi/types.h"

struct FanRegisterProtocol {
  static constexpr Guid kGuid = "6903637D-EDB3-4B98-A0C3-D4AC7E878BC3"_guid;

  void* reserved[4];
  Status(EFIAPI* Read)(uint8_t bank, uint8_t number, uint8_t* value);
  Status(EFIAPI* Write)(uint8_t bank, uint8_t number, uint8_t value);
};
static_assert(offsetof(FanRegisterProtocol, Read) == 32);

struct FanRegister {
  uint8_t bank;
  uint8_t number;
};

// The registers of one fan. Its duty rises from the start duty by the slope, in eighths of a step
// per degree; from the knee on, the slope change is added.
struct FanChannel {
  static constexpr uint8_t kNeverStop = 0x80;  // As the stop temperature.
  static constexpr uint8_t kSlopeMask = 0x7F;
  static constexpr uint8_t kKneeEnabled = 0x80;  // In the slope change.
  static constexpr uint8_t kLatchBit = 0x80;     // In `control` and kLatch.
  static constexpr FanRegister kLatch{0, 0x0A};

  // `fan` counts from 0.
  constexpr explicit FanChannel(size_t fan)
      : stop_temperature(At(0, 0x60 + 8 * fan)),
        start_temperature(At(0, 0x61 + 8 * fan)),
        full_temperature(At(0, 0x62 + 8 * fan)),
        start_duty(At(0, 0x63 + 8 * fan)),
        slope(At(0, 0x64 + 8 * fan)),
        curve_options(At(0, 0x65 + 8 * fan)),
        knee_temperature(At(2, 0x10 + 16 * fan)),
        slope_change(At(2, 0x11 + 16 * fan)),
        knee_options(At(2, 0x13 + 16 * fan)),
        second_slope_change(At(2, 0x15 + 16 * fan)),
        third_slope_change(At(2, 0x19 + 16 * fan)),
        control(At(0, 0x15 + fan)) {}

  FanRegister stop_temperature;
  FanRegister start_temperature;
  FanRegister full_temperature;
  FanRegister start_duty;
  FanRegister slope;
  FanRegister curve_options;
  FanRegister knee_temperature;
  FanRegister slope_change;
  FanRegister knee_options;
  FanRegister second_slope_change;
  FanRegister third_slope_change;
  FanRegister control;

 private:
  static constexpr FanRegister At(uint8_t bank, size_t number) {
    return {bank, static_cast<uint8_t>(number)};
  }
};

// Memory-mapped, 32 bits each, with a bit for every fan header that can be driven either way.
inline constexpr uint64_t kFanPwmSelectAddress = 0xFEC30000;
inline constexpr uint64_t kFanPwmInhibitAddress = 0xFEC30008;
