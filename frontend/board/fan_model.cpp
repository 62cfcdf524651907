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
using DuvoName = NamedBytes<DuvoBytes>;
constexpr bool FormsPlaceFan(size_t fan, DuvoName control, DuvoName limit,
                             DuvoName pwm_lower_duty) {
  const size_t start = FanSettings::OffsetOf(fan);
  return start + offsetof(FanSettings, control) == control.offset &&
         start + offsetof(FanSettings, lower_limit) == limit.offset &&
         start + offsetof(FanSettings, lower_percent.pwm) == pwm_lower_duty.offset;
}
static_assert(FanSettings::kVariableSize == DuvoBytes::kSize);
static_assert(FormsPlaceFan(0, DuvoBytes::kCpuFanControl, DuvoBytes::kCpuFanLimit,
                            DuvoBytes::kCpuFanPwmLowerDuty));
static_assert(FormsPlaceFan(1, DuvoBytes::kChassis1FanControl, DuvoBytes::kChassis1FanLimit,
                            DuvoBytes::kChassis1FanPwmLowerDuty));
static_assert(FormsPlaceFan(2, DuvoBytes::kChassis2FanControl, DuvoBytes::kChassis2FanLimit,
                            DuvoBytes::kChassis2FanPwmLowerDuty));
static_assert(FanSettings::OffsetOf(1) + offsetof(FanSettings, fan_off) ==
              DuvoBytes::kChassis1FanStop.offset);

constexpr uint32_t kHottestManualPoint = 75;
constexpr uint32_t kManualPointGap = 5;
// What the board's fans need to turn, in percent, until a calibration has measured them: the most
// that any of them needs, in each drive.
constexpr PerFanDrive<uint32_t> kBoardFansTurnFrom{.dc = 40, .pwm = 30};
// The manual curve's minimum before a calibration: 60 percent in PWM drive, and 45 in DC drive,
// some way above what the board's fans need.
constexpr PerFanDrive<uint32_t> kUncalibratedMinimumDuty{.dc = 115, .pwm = 153};
constexpr size_t kLastPoint = kFanCurvePoints - 1;
constexpr FanCurve kFullSpeedCurve{{0, 100, 100, 100, 100}, {255, 255, 255, 255, 255}};

// The points of the manual curve that the user sets.
constexpr size_t kLower = 1;
constexpr size_t kMiddle = 2;
constexpr size_t kUpper = 3;

// What the fans were last programmed from. A controller that appears later is programmed then.
struct FollowedStores {
  std::optional<Bytes> settings;
  std::optional<Bytes> table;
  bool has_controller = false;

  bool operator==(const FollowedStores&) const = default;
};

// It outlives a run of setup, because other drivers hold on to `active`.
struct FanModel {
  std::array<PerFanDrive<FanCurveSet>, kFanCount> presets;
  // The least duty of the Standard, Silent and Turbo curves of each preset. The records keep only
  // that of the manual curve.
  std::array<PerFanDrive<uint32_t>, kFanCount> preset_least_duty{};
  std::array<FanCurveSet, kFanCount> active;
  // Whether `active` is the PWM preset: the CPU fan's records do not say.
  std::array<bool, kFanCount> pwm{};
  std::optional<FollowedStores> followed;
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

// The value cache's while setup runs, else what is stored, as the fans follow it from the start.
std::optional<Bytes> ReadStore(std::u16string_view name, const Guid& guid) {
  const MutableByteView cached = FindVariableByName(name, guid);
  if (!cached.empty()) return Bytes(cached.begin(), cached.end());
  return ReadVariableCopy(name, guid);
}

std::optional<FanCurveTable> ReadCurveTable() {
  const auto table = ReadStore(FanCurveTable::kName, FanCurveTable::kGuid);
  return table ? LoadAt<FanCurveTable>(*table, 0) : std::nullopt;
}

// Whether a choice can be stored.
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
  bool DrivesByPwm(size_t fan, const FanSettings& settings) const {
    if (const auto chosen = settings.ChosenDrive()) return *chosen == FanControl::Pwm;
    return detected && detected->bytes[DetectedFanDrives::kByteOfFan[fan]] == 1;
  }

  // The lowest duty at which a calibration saw the fan turn in this drive, if one did.
  std::optional<uint32_t> MeasuredMinimumDuty(size_t fan, bool pwm) const {
    using Drive = FanCalibrationFlags::Drive;
    const bool measured =
        calibration && flags && flags->drives[fan] == (pwm ? Drive::Pwm : Drive::Dc);
    // A fan that seemed to turn at next to nothing was not measured.
    const bool credible = measured && calibration->minimum_percent[fan] >= kLeastTurningPercent;
    if (!credible) return std::nullopt;
    return PercentToDuty(calibration->minimum_percent[fan]);
  }

  FanCurveTable table = ReadCurveTable().value_or(FanCurveTable{});
  uint8_t sensor_offset = ReadSensorOffset();
  std::optional<DetectedFanDrives> detected = ReadStored<DetectedFanDrives>();
  std::optional<FanCalibrationData> calibration = ReadStored<FanCalibrationData>();
  std::optional<FanCalibrationFlags> flags = ReadStored<FanCalibrationFlags>();
};

// The least duties of a fan in one drive: the manual curve keeps a margin above what the fan
// needs until a calibration has measured it, and the presets only what it needs, so that they
// stay apart.
struct FanNeeds {
  uint32_t manual;
  uint32_t presets;
};

FanNeeds NeedsOf(size_t fan, bool pwm, const FanSettings& settings, const BoardFanFacts& board) {
  // A calibration measures the drive that the fan runs in.
  const bool in_use = pwm == board.DrivesByPwm(fan, settings);
  const auto measured = in_use ? board.MeasuredMinimumDuty(fan, pwm) : std::nullopt;
  return {.manual = measured.value_or(kUncalibratedMinimumDuty.For(pwm)),
          .presets = measured.value_or(PercentToDuty(kBoardFansTurnFrom.For(pwm)))};
}

void FillProfileCurves(FanCurveSet& curves, const BoardFanFacts& board, size_t fan, bool pwm,
                       uint32_t least_duty) {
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
  for (FanCurve* curve : {&curves.standard, &curves.turbo, &curves.silent}) {
    KeepCurveToRule(*curve, 0, kLastPoint, LeastDuty(least_duty));
  }
  curves.full_speed = kFullSpeedCurve;
}

// Keeps the points in order and apart, between the floor and the hottest point, and the duties at
// or above the least: an upper duty below it runs the fan at full speed.
void ClampManualCurve(FanCurve& curve, uint32_t floor, uint32_t least_duty) {
  auto& degrees = curve.temperatures;
  degrees[0] = floor;
  for (uint32_t i = 1; i < kFanCurvePoints; ++i) {
    degrees[i] = std::max(degrees[i], floor + kManualPointGap * (i - 1));
  }
  degrees.back() = std::min(degrees.back(), kHottestManualPoint);
  degrees[kUpper] = std::min(degrees[kUpper], degrees.back());
  degrees[kMiddle] = std::min(degrees[kMiddle], degrees[kUpper] - kManualPointGap);
  degrees[kLower] = std::min(degrees[kLower], degrees[kMiddle] - kManualPointGap);
  if (curve.duties[kUpper] < least_duty) curve.duties[kUpper] = kFullFanDuty;
  curve.duties.back() = kFullFanDuty;
  KeepDutiesToRule(curve, 0, kLastPoint, least_duty);
}

void FillManualCurve(FanCurveSet& curves, const FanSettings& settings, bool pwm) {
  curves.manual = {
      {curves.manual_floor, settings.lower_temperature.For(pwm),
       settings.middle_temperature.For(pwm), settings.upper_temperature, kHottestManualPoint},
      {curves.minimum_duty, PercentToDuty(settings.lower_percent.For(pwm)),
       PercentToDuty(settings.middle_percent.For(pwm)), PercentToDuty(settings.upper_percent),
       kFullFanDuty}};
  ClampManualCurve(curves.manual, curves.manual_floor, LeastDutyOf(curves));
}

FanMode ModeOf(const FanSettings& settings) {
  if (settings.control == FanControl::Off) return FanMode::FullSpeed;
  const FanMode profile{settings.profile};
  return profile <= FanMode::FullSpeed ? profile : FanMode::Standard;
}

FanCurveSet BuildPreset(size_t fan, bool pwm, const FanSettings& settings,
                        const BoardFanFacts& board, const FanNeeds& needs) {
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
  curves.minimum_duty = needs.manual;
  FillProfileCurves(curves, board, fan, pwm, needs.presets);
  FillManualCurve(curves, settings, pwm);
  return curves;
}

// A new handle wakes whoever watches the protocol. Our last one goes first.
void InstallAnew(const Guid& protocol, const void* interface) {
  for (const efi::Handle old : LocateHandles(protocol)) UninstallProtocol(old, protocol, interface);
  efi::Handle handle = nullptr;
  InstallProtocol(handle, protocol, interface);
}

// `curve` is clamped.
void StoreManualCurve(FanSettings& settings, const FanCurve& curve, bool pwm) {
  settings.lower_temperature.For(pwm) = curve.temperatures[kLower];
  settings.middle_temperature.For(pwm) = curve.temperatures[kMiddle];
  settings.upper_temperature = curve.temperatures[kUpper];
  settings.lower_percent.For(pwm) = DutyToPercent(curve.duties[kLower]);
  settings.middle_percent.For(pwm) = DutyToPercent(curve.duties[kMiddle]);
  settings.upper_percent = DutyToPercent(curve.duties[kUpper]);
}

// The drive, for the CPU fan's too, whose records carry no drive type.
bool IsPwm(size_t fan, FanDriveType drive) {
  return drive == FanDriveType::CpuFan ? Fans().pwm[fan] : drive == FanDriveType::Pwm;
}

// Every curve reaches the controller here, and there it is kept to the rule.
void ProgramFan(size_t fan, FanMode mode, bool fan_off) {
  const auto* registers = LocateProtocol<FanRegisterProtocol>();
  if (!registers) return;
  const bool pwm = Fans().pwm[fan];
  // A DC fan, the CPU fan too, takes the three-point curves, a PWM fan the two-point ones.
  FanCurveSet curves = Fans().presets[fan].For(pwm);
  curves.drive_type = pwm ? FanDriveType::Pwm : FanDriveType::Dc;
  FanController(*registers, fan)
      .ApplyMode(curves, mode, fan_off && curves.fan_off_supported,
                 Fans().preset_least_duty[fan].For(pwm));
}

FollowedStores StoresNow() {
  return {.settings = ReadStore(FanSettings::kName, FanSettings::kGuid),
          .table = ReadStore(FanCurveTable::kName, FanCurveTable::kGuid),
          .has_controller = LocateProtocol<FanRegisterProtocol>() != nullptr};
}

}  // namespace

std::optional<FanSettings> ReadFanSettings(size_t fan) {
  const auto store = ReadStore(FanSettings::kName, FanSettings::kGuid);
  if (!store || store->size() < FanSettings::kVariableSize) return std::nullopt;
  return LoadAt<FanSettings>(*store, FanSettings::OffsetOf(fan));
}

void LoadFanCurveModel() {
  const BoardFanFacts board;
  FanModel& model = Fans();
  for (size_t fan = 0; fan < kFanCount; ++fan) {
    const FanSettings settings = ReadFanSettings(fan).value_or(FanSettings{});
    for (const bool pwm : {false, true}) {
      const FanNeeds needs = NeedsOf(fan, pwm, settings, board);
      model.presets[fan].For(pwm) = BuildPreset(fan, pwm, settings, board, needs);
      model.preset_least_duty[fan].For(pwm) = needs.presets;
    }
    model.pwm[fan] = board.DrivesByPwm(fan, settings);
    model.active[fan] = model.presets[fan].For(model.pwm[fan]);
  }
  InstallAnew(kFanCurveDataProtocol, model.active.data());
}

const FanCurveSet& ActiveFanCurves(size_t fan) {
  return Fans().active[fan];
}

void SetFanControlMode(size_t fan, FanDriveType drive) {
  const bool pwm = IsPwm(fan, drive);
  if (HasFanStores() && LocateProtocol<FanRegisterProtocol>()) SetFanDriveBits(fan, pwm);
  Fans().pwm[fan] = pwm;
  Fans().active[fan] = Fans().presets[fan].For(pwm);
}

void ApplyDuvoSettings(size_t fan, FanMode mode, const FanCurve& manual, FanDriveType drive,
                       bool fan_off) {
  if (!HasFanStores()) return;
  const bool pwm = IsPwm(fan, drive);
  const bool may_stop = pwm && fan != kCpuFan;
  Fans().pwm[fan] = pwm;
  FanCurveSet& preset = Fans().presets[fan].For(pwm);
  FanCurveSet& active = Fans().active[fan];
  active.mode = preset.mode = mode;

  FanSettings settings = ReadFanSettings(fan).value_or(FanSettings{});
  // Full speed keeps the drive, which the header goes on using.
  settings.full_speed_drive = pwm ? FanControl::Pwm : FanControl::Dc;
  if (mode == FanMode::FullSpeed) {
    settings.control = FanControl::Off;
  } else {
    settings.control = settings.full_speed_drive;
    settings.profile = static_cast<uint8_t>(mode);
  }
  if (mode == FanMode::Manual) {
    if (may_stop) settings.fan_off = preset.fan_off = active.fan_off = fan_off;
    FanCurve kept = manual;
    kept.temperatures.back() = kHottestManualPoint;
    ClampManualCurve(kept, active.manual_floor, LeastDutyOf(active));
    preset.manual = active.manual = kept;
    StoreManualCurve(settings, kept, pwm);
  }
  StoreAt(SettingsStore(), FanSettings::OffsetOf(fan), settings);
  ProgramFan(fan, mode, may_stop && fan_off);
  // The other fans run what the value cache holds already.
  Fans().followed = StoresNow();
}

bool FollowFanSettings() {
  FollowedStores stores = StoresNow();
  if (Fans().followed == stores) return false;
  Fans().followed = std::move(stores);
  LoadFanCurveModel();
  if (!ReadFanSettings(kCpuFan) || !ReadCurveTable() || !LocateProtocol<FanRegisterProtocol>()) {
    return true;
  }
  for (size_t fan = 0; fan < kFanCount; ++fan) {
    const FanCurveSet& active = ActiveFanCurves(fan);
    SetFanDriveBits(fan, Fans().pwm[fan]);
    ProgramFan(fan, active.mode, active.fan_off != 0);
  }
  return true;
}

void CalibrateFans() {
  InstallAnew(kFanCalibrationRequestProtocol, nullptr);
  LoadFanCurveModel();
}
