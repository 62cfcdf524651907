#include "board/simulation/fan_chip.h"

#include <algorithm>

#include "platform/base/debug.h"
#include "platform/base/variables.h"

namespace {

constexpr int32_t kFullDuty = 255;
constexpr int32_t kSlopeUnitsPerStep = 8;

struct Fan {
  int32_t top_rpm;
  bool is_pwm;
  uint32_t pwm_select_bit;
  PerFanDrive<uint8_t> lowest_percent;
};

constexpr Fan kFans[kFanCount] = {
    {2400, false, 0, {.dc = 32, .pwm = 18}},
    {1500, false, 1U << 3, {.dc = 40, .pwm = 25}},
    {1800, true, 1U << 4, {.dc = 40, .pwm = 30}},
};

// Until setup programs another curve.
constexpr uint8_t kStartDegrees = 30;
constexpr uint8_t kFullDegrees = 80;
constexpr uint8_t kStartDuty = 85;
constexpr uint8_t kSlope =
    (kFullDuty - kStartDuty) * kSlopeUnitsPerStep / (kFullDegrees - kStartDegrees);

template <typename Record>
void Publish(const Record& record, uint32_t attributes) {
  WriteVariable(Record::kName, Record::kGuid, attributes, BytesOf(record));
}

FanControl StoredControl(size_t fan) {
  const auto byte =
      ReadVariableByte(FanSettings::kName, FanSettings::kGuid, FanSettings::OffsetOf(fan));
  return byte ? FanControl{*byte} : FanControl::Detect;
}

}  // namespace

uint32_t FanChip::PowerOn() {
  uint32_t pwm_select_bits = 0;
  DetectedFanDrives detected{};
  for (size_t fan = 0; fan < kFanCount; ++fan) {
    const FanChannel channel(fan);
    const FanControl control = StoredControl(fan);
    Set(channel.stop_temperature, FanChannel::kNeverStop);
    Set(channel.start_temperature, kStartDegrees);
    Set(channel.full_temperature, kFullDegrees);
    Set(channel.start_duty, control == FanControl::Off ? kFullDuty : kStartDuty);
    Set(channel.slope, kSlope);
    detected.bytes[DetectedFanDrives::kByteOfFan[fan]] = kFans[fan].is_pwm;
    const bool pwm = control > FanControl::Detect ? control == FanControl::Pwm : kFans[fan].is_pwm;
    if (pwm) pwm_select_bits |= kFans[fan].pwm_select_bit;
  }
  Publish(detected, efi::kVariableBootServiceAccess);
  return pwm_select_bits;
}

uint8_t FanChip::Read(FanRegister place) const {
  return place.bank < kBankCount ? banks_[place.bank][place.number] : 0;
}

void FanChip::Write(FanRegister place, uint8_t value) {
  DebugPrint("fan: %d:%02X=%02X\n", place.bank, place.number, value);
  Set(place, value);
}

void FanChip::Set(FanRegister place, uint8_t value) {
  if (place.bank < kBankCount) banks_[place.bank][place.number] = value;
}

int32_t FanChip::Duty(size_t fan, int32_t degrees) const {
  const FanChannel channel(fan);
  const uint8_t stop = Read(channel.stop_temperature);
  if (stop != FanChannel::kNeverStop && degrees < stop) return 0;
  if (degrees >= Read(channel.full_temperature)) return kFullDuty;

  const auto above = [&](FanRegister place) { return std::max(degrees - Read(place), 0); };
  int32_t rise = (Read(channel.slope) & FanChannel::kSlopeMask) * above(channel.start_temperature);
  if (const uint8_t change = Read(channel.slope_change); change & FanChannel::kKneeEnabled) {
    rise += (change & FanChannel::kSlopeMask) * above(channel.knee_temperature);
  }
  return std::min(Read(channel.start_duty) + rise / kSlopeUnitsPerStep, kFullDuty);
}

int32_t FanChip::Rpm(size_t fan, int32_t degrees) const {
  return kFans[fan].top_rpm * Duty(fan, degrees) / kFullDuty;
}

void FanChip::Calibrate(uint32_t pwm_select_bits) const {
  using Drive = FanCalibrationFlags::Drive;
  FanCalibrationData data{};
  FanCalibrationFlags flags{};
  for (size_t fan = 0; fan < kFanCount; ++fan) {
    const bool pwm = pwm_select_bits & kFans[fan].pwm_select_bit;
    data.minimum_percent[fan] = kFans[fan].lowest_percent.For(pwm);
    flags.drives[fan] = pwm ? Drive::Pwm : Drive::Dc;
  }
  Publish(data, efi::kVariableNvBs);
  Publish(flags, efi::kVariableNvBs);
  DebugPrint("fan: calibrated\n");
}
