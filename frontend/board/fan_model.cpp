#include "frontend/board/fan_model.h"

#include <algorithm>

#include "forms/setup_forms_bytes.h"
#include "frontend/board/curve_units.h"
#include "frontend/board/fan_controller.h"
#include "frontend/board/system_info.h"
#include "frontend/session/setup_services.h"
#include "platform/base/protocols.h"
#include "platform/base/variables.h"
#include "platform/protocols/board_register.h"

namespace {

using setup_forms::DuvoBytes;

// The forms show each fan's settings where the board's fan drivers read them.
constexpr bool FormsPlaceFan(size_t fan, size_t control, size_t limit, size_t pwm_lower_duty) {
  const size_t start = FanSettings::OffsetOf(fan);
  return start + offsetof(FanSettings, control) == control &&
         start + offsetof(FanSettings, lower_limit) == limit &&
         start + offsetof(FanSettings, lower_percent.pwm) == pwm_lower_duty;
}
static_assert(FanSettings::kVariableSize == DuvoBytes::kSize);
static_assert(FormsPlaceFan(0, DuvoBytes::kCpuFanControl, DuvoBytes::kCpuFanLimit,
                            DuvoBytes::kCpuFanPwmLowerDuty));
static_assert(FormsPlaceFan(1, DuvoBytes::kChassis1FanControl, DuvoBytes::kChassis1FanLimit,
                            DuvoBytes::kChassis1FanPwmLowerDuty));
static_assert(FormsPlaceFan(2, DuvoBytes::kChassis2FanControl, DuvoBytes::kChassis2FanLimit,
                            DuvoBytes::kChassis2FanPwmLowerDuty));
static_assert(FanSettings::OffsetOf(1) + offsetof(FanSettings, fan_off) ==
              DuvoBytes::kChassis1FanStop);

constexpr uint32_t kHottestManualPoint = 75;
constexpr uint32_t kManualPointGap = 5;
constexpr PerFanDrive<uint32_t> kUncalibratedMinimumDuty{.dc = 51, .pwm = 153};
constexpr FanCurve kFullSpeedCurve{{0, 100, 100, 100, 100}, {255, 255, 255, 255, 255}};

// The points of the manual curve that the user sets.
constexpr size_t kLower = 1;
constexpr size_t kMiddle = 2;
constexpr size_t kUpper = 3;

// It outlives a run of setup, because other drivers hold on to `active`.
struct FanModel {
  std::array<PerFanDrive<FanCurveSet>, kFanCount> presets;
  std::array<FanCurveSet, kFanCount> active;
};

FanModel& Fans() {
  static FanModel model;
  return model;
}

template <typename Record>
std::optional<Record> ReadStored() {
  return ReadVariableAs<Record>(Record::kName, Record::kGuid);
}

MutableByteView SettingsStore() {
  const MutableByteView store = FindVariableByName(FanSettings::kName, FanSettings::kGuid);
  return store.size() >= FanSettings::kVariableSize ? store : MutableByteView();
}

std::optional<FanCurveTable> ReadCurveTable() {
  return LoadAt<FanCurveTable>(FindVariableByName(FanCurveTable::kName, FanCurveTable::kGuid), 0);
}

bool HasFanStores() {
  return !SettingsStore().empty() && ReadCurveTable();
}

uint8_t ReadSensorOffset() {
  auto* board = LocateProtocol<BoardRegisterProtocol>();
  uint64_t value = 0;
  if (!board || IsError(board->Probe(board, &value))) return 0;
  if (IsError(board->Read(board, BoardRegister::SensorOffset, &value))) return 0;
  return static_cast<uint8_t>(value);
}

// What the board says about its fans.
struct BoardFanFacts {
  bool DrivesByPwm(size_t fan, FanControl control) const {
    if (control > FanControl::Detect) return control == FanControl::Pwm;
    return detected && detected->bytes[DetectedFanDrives::kByteOfFan[fan]] == 1;
  }

  uint32_t CalibratedMinimumDuty(size_t fan, bool pwm) const {
    using Drive = FanCalibrationFlags::Drive;
    const bool known = calibration && flags && flags->drives[fan] == (pwm ? Drive::Pwm : Drive::Dc);
    return known ? PercentToDuty(calibration->minimum_percent[fan])
                 : kUncalibratedMinimumDuty.For(pwm);
  }

  FanCurveTable table = ReadCurveTable().value_or(FanCurveTable{});
  uint8_t sensor_offset = ReadSensorOffset();
  std::optional<DetectedFanDrives> detected = ReadStored<DetectedFanDrives>();
  std::optional<FanCalibrationData> calibration = ReadStored<FanCalibrationData>();
  std::optional<FanCalibrationFlags> flags = ReadStored<FanCalibrationFlags>();
};

void FillProfileCurves(FanCurveSet& curves, const BoardFanFacts& board, size_t fan, bool pwm) {
  const FanCurveTable::Curve& given = board.table.standard[fan].For(pwm);
  for (size_t i = 0; i < kFanCurvePoints; ++i) {
    // The offset moves the points after the first that the controller is programmed with.
    const bool shifted = fan == kCpuFan && (i == 1 || (i == 2 && !pwm));
    const int degrees = given.temperatures[i] - (shifted ? board.sensor_offset : 0);
    curves.standard.temperatures[i] = std::max(degrees, 0);
    curves.turbo.temperatures[i] = std::max(degrees - board.table.turbo_lead.For(pwm)[i], 0);
    curves.silent.temperatures[i] = std::max(degrees + board.table.silent_lag.For(pwm)[i], 0);
    curves.standard.duties[i] = i < given.duties.size() ? given.duties[i] : kFullFanDuty;
  }
  curves.turbo.duties = curves.silent.duties = curves.standard.duties;
  curves.full_speed = kFullSpeedCurve;
}

// Keeps the points in order and apart, between the floor and the hottest point.
void ClampManualCurve(FanCurve& curve, uint32_t floor) {
  auto& degrees = curve.temperatures;
  degrees[0] = floor;
  for (uint32_t i = 1; i < kFanCurvePoints; ++i) {
    degrees[i] = std::max(degrees[i], floor + kManualPointGap * (i - 1));
  }
  degrees.back() = std::min(degrees.back(), kHottestManualPoint);
  degrees[kUpper] = std::min(degrees[kUpper], degrees.back());
  degrees[kMiddle] = std::min(degrees[kMiddle], degrees[kUpper] - kManualPointGap);
  degrees[kLower] = std::min(degrees[kLower], degrees[kMiddle] - kManualPointGap);
}

void FillManualCurve(FanCurveSet& curves, const FanSettings& settings, bool pwm) {
  curves.manual = {
      {curves.manual_floor, settings.lower_temperature.For(pwm),
       settings.middle_temperature.For(pwm), settings.upper_temperature, kHottestManualPoint},
      {curves.minimum_duty, PercentToDuty(settings.lower_percent.For(pwm)),
       PercentToDuty(settings.middle_percent.For(pwm)), PercentToDuty(settings.upper_percent),
       kFullFanDuty}};
  ClampManualCurve(curves.manual, curves.manual_floor);
}

FanMode ModeOf(const FanSettings& settings) {
  if (settings.control == FanControl::Off) return FanMode::FullSpeed;
  const FanMode profile{settings.profile};
  return profile <= FanMode::FullSpeed ? profile : FanMode::Standard;
}

FanCurveSet BuildPreset(size_t fan, bool pwm, const FanSettings& settings,
                        const BoardFanFacts& board) {
  FanCurveSet curves;
  curves.fan_item = static_cast<uint32_t>(SystemInfoItem::CpuFan) + fan;
  curves.mode = ModeOf(settings);
  curves.drive_type = pwm ? FanDriveType::Pwm : FanDriveType::Dc;
  if (fan == kCpuFan) {
    curves.drive_type = FanDriveType::CpuFan;
  } else if (pwm) {
    curves.fan_off_supported = 1;
    curves.fan_off = settings.fan_off;
  }
  const bool in_use = pwm == board.DrivesByPwm(fan, settings.control);
  curves.minimum_duty =
      in_use ? board.CalibratedMinimumDuty(fan, pwm) : kUncalibratedMinimumDuty.For(pwm);
  FillProfileCurves(curves, board, fan, pwm);
  FillManualCurve(curves, settings, pwm);
  return curves;
}

// A new handle wakes whoever watches the protocol. Our last one goes first.
void InstallAnew(const Guid& protocol, const void* interface) {
  for (const efi::Handle old : LocateHandles(protocol)) UninstallProtocol(old, protocol, interface);
  efi::Handle handle = nullptr;
  InstallProtocol(handle, protocol, interface);
}

void StoreManualCurve(FanSettings& settings, const FanCurve& curve, bool pwm, uint32_t least_duty) {
  settings.lower_temperature.For(pwm) = curve.temperatures[kLower];
  settings.middle_temperature.For(pwm) = curve.temperatures[kMiddle];
  settings.upper_temperature = std::min(curve.temperatures[kUpper], kHottestManualPoint);
  settings.lower_percent.For(pwm) = DutyToPercent(std::max(curve.duties[kLower], least_duty));
  settings.middle_percent.For(pwm) = DutyToPercent(curve.duties[kMiddle]);
  const uint32_t upper = curve.duties[kUpper];
  settings.upper_percent = DutyToPercent(upper < least_duty ? kFullFanDuty : upper);
}

}  // namespace

std::optional<FanSettings> ReadFanSettings(size_t fan) {
  return LoadAt<FanSettings>(SettingsStore(), FanSettings::OffsetOf(fan));
}

void LoadFanCurveModel() {
  const BoardFanFacts board;
  FanModel& model = Fans();
  for (size_t fan = 0; fan < kFanCount; ++fan) {
    const FanSettings settings = ReadFanSettings(fan).value_or(FanSettings{});
    model.presets[fan] = {.dc = BuildPreset(fan, false, settings, board),
                          .pwm = BuildPreset(fan, true, settings, board)};
    model.active[fan] = model.presets[fan].For(board.DrivesByPwm(fan, settings.control));
  }
  InstallAnew(kFanCurveDataProtocol, model.active.data());
}

const FanCurveSet& ActiveFanCurves(size_t fan) {
  return Fans().active[fan];
}

void SetFanControlMode(size_t fan, FanDriveType drive) {
  const bool pwm = drive == FanDriveType::Pwm;
  if (HasFanStores() && LocateProtocol<FanRegisterProtocol>()) SetFanDriveBits(fan, pwm);
  Fans().active[fan] = Fans().presets[fan].For(pwm);
}

void ApplyDuvoSettings(size_t fan, FanMode mode, const FanCurve& manual, FanDriveType drive,
                       bool fan_off) {
  if (!HasFanStores()) return;
  const bool pwm = drive == FanDriveType::Pwm;
  const bool may_stop = pwm && fan != kCpuFan;
  FanCurveSet& preset = Fans().presets[fan].For(pwm);
  FanCurveSet& active = Fans().active[fan];
  // This gives the CPU fan the three-point curves of DC drive.
  if (!pwm) preset.drive_type = FanDriveType::Dc;
  active.mode = mode;

  FanSettings settings = ReadFanSettings(fan).value_or(FanSettings{});
  if (mode == FanMode::FullSpeed) {
    settings.control = FanControl::Off;
  } else {
    settings.control = pwm ? FanControl::Pwm : FanControl::Dc;
    settings.profile = static_cast<uint8_t>(mode);
  }
  if (mode == FanMode::Manual) {
    if (may_stop) settings.fan_off = active.fan_off = fan_off;
    preset.manual = active.manual = manual;
    StoreManualCurve(settings, manual, pwm, active.minimum_duty);
  }
  StoreAt(SettingsStore(), FanSettings::OffsetOf(fan), settings);

  if (const auto* registers = LocateProtocol<FanRegisterProtocol>()) {
    FanController(*registers, fan).ApplyMode(preset, mode, may_stop && fan_off);
  }
}

void CalibrateFans() {
  InstallAnew(kFanCalibrationRequestProtocol, nullptr);
  LoadFanCurveModel();
}
