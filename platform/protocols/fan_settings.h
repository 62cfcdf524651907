// The variables and events through which setup and the board's fan drivers talk.
#pragma once

#include <array>
#include <optional>

#include "platform/protocols/engine_variables.h"

// The CPU fan, then the chassis fans.
inline constexpr size_t kCpuFan = 0;
inline constexpr size_t kChassisFan1 = 1;
inline constexpr size_t kChassisFan2 = 2;
inline constexpr size_t kFanCount = 3;

template <typename T>
struct PerFanDrive {
  constexpr T& For(bool is_pwm) { return is_pwm ? pwm : dc; }
  constexpr const T& For(bool is_pwm) const { return is_pwm ? pwm : dc; }

  T dc;
  T pwm;
};

enum class FanControl : uint8_t { Off = 0, Detect = 1, Pwm = 2, Dc = 3 };

// One fan's part of "Duvo", the user's settings. Temperatures are in degrees Celsius.
struct FanSettings {
  static constexpr char16_t kName[] = u"Duvo";
  static constexpr Guid kGuid = kSetupGuid;
  static constexpr size_t kVariableSize = 52;
  static constexpr size_t OffsetOf(size_t fan) { return 18 * fan; }

  // PWM or DC when the user has chosen the drive, else nothing: the board detects it.
  constexpr std::optional<FanControl> ChosenDrive() const {
    const bool chosen = control == FanControl::Pwm || control == FanControl::Dc;
    if (chosen) return control;
    const bool kept = full_speed_drive == FanControl::Pwm || full_speed_drive == FanControl::Dc;
    if (control == FanControl::Off && kept) return full_speed_drive;
    return std::nullopt;
  }

  FanControl control;
  uint8_t profile;
  // The drive that the user chose last, which full speed keeps while `control` is off.
  FanControl full_speed_drive;
  uint8_t reserved;
  uint8_t lower_limit;  // A speed of (n + 1) x 100 RPM or less is a warning; 0 is no limit.
  uint8_t upper_temperature;
  uint8_t upper_percent;
  PerFanDrive<uint8_t> middle_temperature;
  PerFanDrive<uint8_t> middle_percent;
  PerFanDrive<uint8_t> lower_temperature;
  PerFanDrive<uint8_t> lower_percent;
  uint8_t fan_off;
};
static_assert(offsetof(FanSettings, fan_off) == 15);
static_assert(FanSettings::OffsetOf(kFanCount - 1) + sizeof(FanSettings) ==
              FanSettings::kVariableSize);

// The board's Standard curves, and how far the Turbo and Silent ones are shifted from them.
struct FanCurveTable {
  static constexpr char16_t kName[] = u"DuvoConfig";
  static constexpr Guid kGuid = kSetupGuid;

  using Temperatures = std::array<uint8_t, 5>;
  struct Curve {
    Temperatures temperatures;
    std::array<uint8_t, 4> duties;  // The fifth is always full drive.
  };

  std::array<PerFanDrive<Curve>, kFanCount> standard;
  PerFanDrive<Temperatures> turbo_lead;
  PerFanDrive<Temperatures> silent_lag;
};
static_assert(sizeof(FanCurveTable) == 74 && offsetof(FanCurveTable, turbo_lead) == 54);

// The drive that the board has detected on each header: 1 is PWM.
struct DetectedFanDrives {
  static constexpr char16_t kName[] = u"SetupHWMFeatures";
  static constexpr Guid kGuid = kSetupGuid;
  static constexpr std::array<size_t, kFanCount> kByteOfFan{0, 2, 3};

  std::array<uint8_t, 7> bytes;
};

// The lowest duty at which each fan was seen to turn.
struct FanCalibrationData {
  static constexpr char16_t kName[] = u"FanCalibrateData";
  static constexpr Guid kGuid = "948343AC-A700-4FAB-91C1-AC27C16A0CC3"_guid;

  std::array<uint8_t, kFanCount> minimum_percent;
};

// The drive in which that was measured.
struct FanCalibrationFlags {
  static constexpr char16_t kName[] = u"FanCalibrateFlag";
  static constexpr Guid kGuid = kSetupGuid;
  enum class Drive : uint32_t { None = 0, Pwm = 1, Dc = 2 };

  std::array<Drive, kFanCount> drives;
};

// Installed without an interface. The board writes both calibration variables before that returns.
inline constexpr Guid kFanCalibrationRequestProtocol = "11E1E16E-6536-45B2-B4BD-1BD92C0516DC"_guid;
// Its interface is the curves that are in use, a record for each fan.
inline constexpr Guid kFanCurveDataProtocol = "668A01C6-3A88-4C0A-9152-A1B83FB84196"_guid;
