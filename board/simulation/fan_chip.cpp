#include "board/simulation/fan_chip.h"

#include <algorithm>
#include <optional>

#include "platform/base/bytes.h"
#include "platform/base/debug.h"
#include "platform/base/variables.h"

namespace {

constexpr int32_t kFullDuty = 255;
constexpr int32_t kFullPercent = 100;
constexpr int32_t kSlopeUnitsPerStep = 8;
// The range of temperatures that the log's report of a curve covers.
constexpr int32_t kHottestReported = 100;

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
constexpr uint8_t kStartDuty = 128;  // Above every fan's lowest duty.
constexpr uint8_t kSlope =
    (kFullDuty - kStartDuty) * kSlopeUnitsPerStep / (kFullDegrees - kStartDegrees);

template <typename Record>
void Publish(const Record& record, uint32_t attributes) {
  WriteVariable(Record::kName, Record::kGuid, attributes, BytesOf(record));
}

std::optional<FanSettings> StoredSettings(size_t fan) {
  const auto stored = ReadVariableCopy(FanSettings::kName, FanSettings::kGuid);
  return stored ? LoadAt<FanSettings>(*stored, FanSettings::OffsetOf(fan)) : std::nullopt;
}

bool IsPlace(FanRegister place, FanRegister other) {
  return place.bank == other.bank && place.number == other.number;
}

// The registers that make up a channel's curve, which the latch takes over together. The stop
// temperature is not one of them: it acts at once.
std::array<FanRegister, 10> CurveRegisters(const FanChannel& channel) {
  return {channel.start_temperature,   channel.full_temperature,
          channel.start_duty,          channel.slope,
          channel.curve_options,       channel.knee_temperature,
          channel.slope_change,        channel.knee_options,
          channel.second_slope_change, channel.third_slope_change};
}

}  // namespace

uint32_t FanChip::PowerOn() {
  uint32_t pwm_select_bits = 0;
  DetectedFanDrives detected{};
  for (size_t fan = 0; fan < kFanCount; ++fan) {
    const FanChannel channel(fan);
    const FanSettings settings =
        StoredSettings(fan).value_or(FanSettings{.control = FanControl::Detect});
    Set(channel.stop_temperature, FanChannel::kNeverStop);
    Set(channel.start_temperature, kStartDegrees);
    Set(channel.full_temperature, kFullDegrees);
    Set(channel.start_duty, settings.control == FanControl::Off ? kFullDuty : kStartDuty);
    Set(channel.slope, kSlope);
    detected.bytes[DetectedFanDrives::kByteOfFan[fan]] = kFans[fan].is_pwm;
    if (settings.ChosenDrive().value_or(kFans[fan].is_pwm ? FanControl::Pwm : FanControl::Dc) ==
        FanControl::Pwm) {
      pwm_select_bits |= kFans[fan].pwm_select_bit;
    }
  }
  latched_ = written_;
  Publish(detected, efi::kVariableBootServiceAccess);
  return pwm_select_bits;
}

uint8_t FanChip::Read(FanRegister place) const {
  return place.bank < kBankCount ? written_[place.bank][place.number] : 0;
}

void FanChip::Write(FanRegister place, uint8_t value) {
  DebugPrint("fan: %d:%02X=%02X\n", place.bank, place.number, value);
  const bool latching = IsPlace(place, FanChannel::kLatch) &&
                        (Read(place) & FanChannel::kLatchBit) && !(value & FanChannel::kLatchBit);
  const bool changed = Read(place) != value;
  Set(place, value);
  if (latching) LatchChannels();
  for (size_t fan = 0; fan < kFanCount; ++fan) {
    if (changed && IsPlace(place, FanChannel(fan).stop_temperature)) ReportStill(fan);
  }
}

void FanChip::Set(FanRegister place, uint8_t value) {
  if (place.bank < kBankCount) written_[place.bank][place.number] = value;
}

// The falling edge of the latch bit hands every channel that asked for it its new curve.
void FanChip::LatchChannels() {
  for (size_t fan = 0; fan < kFanCount; ++fan) {
    const FanChannel channel(fan);
    if (!(Read(channel.control) & FanChannel::kLatchBit)) continue;
    for (const FanRegister place : CurveRegisters(channel)) {
      latched_[place.bank][place.number] = Read(place);
    }
    Set(channel.control, Read(channel.control) & ~FanChannel::kLatchBit);
    ReportStill(fan);
  }
}

// So that a test can see a curve that leaves a fan standing.
void FanChip::ReportStill(size_t fan) const {
  int32_t coldest = -1;
  int32_t hottest = -1;
  for (int32_t degrees = 0; degrees <= kHottestReported; ++degrees) {
    if (Rpm(fan, degrees) != 0) continue;
    if (coldest < 0) coldest = degrees;
    hottest = degrees;
  }
  if (coldest < 0) return DebugPrint("fan chip: fan %d turns at every temperature\n", fan + 1);
  DebugPrint("fan chip: fan %d stands still between %d and %d degrees\n", fan + 1, coldest,
             hottest);
}

int32_t FanChip::Duty(size_t fan, int32_t degrees) const {
  const FanChannel channel(fan);
  const auto latched = [&](FanRegister place) { return latched_[place.bank][place.number]; };
  const uint8_t stop = Read(channel.stop_temperature);
  if (stop != FanChannel::kNeverStop && degrees < stop) return 0;
  if (degrees >= latched(channel.full_temperature)) return kFullDuty;

  const auto above = [&](FanRegister place) { return std::max(degrees - latched(place), 0); };
  int32_t rise =
      (latched(channel.slope) & FanChannel::kSlopeMask) * above(channel.start_temperature);
  if (const uint8_t change = latched(channel.slope_change); change & FanChannel::kKneeEnabled) {
    rise += (change & FanChannel::kSlopeMask) * above(channel.knee_temperature);
  }
  return std::min(latched(channel.start_duty) + rise / kSlopeUnitsPerStep, kFullDuty);
}

int32_t FanChip::LowestDuty(size_t fan) const {
  const bool pwm = chipset_.PwmSelectBits() & kFans[fan].pwm_select_bit;
  return (kFans[fan].lowest_percent.For(pwm) * kFullDuty + kFullPercent / 2) / kFullPercent;
}

int32_t FanChip::Rpm(size_t fan, int32_t degrees) const {
  const int32_t duty = Duty(fan, degrees);
  return duty < LowestDuty(fan) ? 0 : kFans[fan].top_rpm * duty / kFullDuty;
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
