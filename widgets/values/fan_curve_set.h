// The curves of one fan. The front end keeps them in degrees and duties and hands the two chart
// widgets a copy in chart form, where temperatures are x and duties are y, in pixels. Other drivers
// see the record through the fan-curve data protocol, so its layout is fixed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

enum class FanMode : uint32_t { Standard = 0, Silent = 1, Turbo = 2, Manual = 3, FullSpeed = 4 };

enum class FanDriveType : uint32_t {
  Dc = 0,
  Pwm = 1,
  CpuFan = 2,  // offers no choice between DC and PWM
};

inline constexpr size_t kFanCurvePoints = 5;

struct FanCurve {
  std::array<uint32_t, kFanCurvePoints> temperatures{};  // degrees Celsius
  std::array<uint32_t, kFanCurvePoints> duties{};        // 255 is full drive

  bool operator==(const FanCurve&) const = default;
};

struct FanCurveSet {
  uint32_t fan_item = 0;  // the system-information item of the fan's speed
  FanMode mode = FanMode::Standard;
  FanDriveType drive_type = FanDriveType::Dc;
  uint8_t fan_off_supported = 0;  // the fan may be switched off below its manual curve
  uint8_t fan_off = 0;
  uint16_t reserved = 0;
  FanCurve standard;
  FanCurve turbo;
  FanCurve silent;
  FanCurve full_speed;
  FanCurve manual;
  uint32_t manual_floor = 0;  // first temperature of the manual curve
  uint32_t minimum_duty = 0;

  // A mode that is none of the five reads as Standard.
  const FanCurve& CurveOf(FanMode curve_mode) const {
    switch (curve_mode) {
      case FanMode::Silent:
        return silent;
      case FanMode::Turbo:
        return turbo;
      case FanMode::Manual:
        return manual;
      case FanMode::FullSpeed:
        return full_speed;
      default:
        return standard;
    }
  }
};
static_assert(sizeof(FanCurveSet) == 224);
static_assert(offsetof(FanCurveSet, fan_off) == 13);
static_assert(offsetof(FanCurveSet, standard) == 16);
static_assert(offsetof(FanCurveSet, manual) == 176);
static_assert(offsetof(FanCurveSet, minimum_duty) == 220);
