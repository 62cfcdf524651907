#include "frontend/board/system_info.h"

#include <algorithm>

#include "forms/setup_forms_bytes.h"
#include "frontend/board/board_identity.h"
#include "frontend/board/fan_model.h"
#include "frontend/session/setup_services.h"
#include "platform/base/format.h"
#include "platform/base/protocols.h"
#include "platform/base/text.h"
#include "platform/protocols/clock_info.h"
#include "platform/protocols/dimm_info.h"
#include "platform/protocols/hardware_monitor.h"
#include "platform/protocols/processor_info.h"
#include "platform/protocols/voltage_reading.h"

namespace {

using Reading = SystemInfoItem;

using setup_forms::SetupBytes;

constexpr size_t kProcessorNameLine = 37;
constexpr int64_t kThousand = 1000;

constexpr std::u16string_view kLabelColor = u"\x1B[;37;m";
constexpr std::u16string_view kValueColor = u"\x1B[;45;m";
constexpr std::u16string_view kWarningColor = u"\x1B[;42;m";

constexpr std::u16string_view kDimmNames[kDimmSlotCount] = {u"DIMM_A1", u"DIMM_A2", u"DIMM_B1",
                                                            u"DIMM_B2"};

struct SafeRange {
  int64_t lowest = INT64_MIN;
  int64_t highest = INT64_MAX;
};

constexpr SafeRange kCoreMillivolts{.highest = 1630};
constexpr SafeRange kMemoryMillivolts{.highest = 2000};
constexpr SafeRange kRail3V3Millivolts{2970, 3630};
constexpr SafeRange kRail5VMillivolts{4500, 5500};
constexpr SafeRange kRail12VMillivolts{10800, 13200};
constexpr SafeRange kCpuDegrees{.highest = 84};
constexpr SafeRange kBoardDegrees{.highest = 59};

int64_t ReadClock(uint32_t ClockInfoProtocol::* field) {
  const auto* clocks = LocateProtocol<ClockInfoProtocol>();
  return clocks ? clocks->*field : 0;
}

int64_t ReadSensor(HwMonitorProtocol::Reader HwMonitorProtocol::* reader, Sensor sensor) {
  const auto* monitor = LocateProtocol<HwMonitorProtocol>();
  return monitor ? (monitor->*reader)(sensor) : 0;
}

int64_t ReadDegrees(Sensor sensor) {
  return ReadSensor(&HwMonitorProtocol::ReadTemperature, sensor) / 10;
}

int64_t ReadMillivolts(Sensor sensor) {
  return ReadSensor(&HwMonitorProtocol::ReadVoltage, sensor);
}

int64_t ReadRpm(Sensor sensor) {
  return ReadSensor(&HwMonitorProtocol::ReadFanSpeed, sensor);
}

std::u16string WarnOutside(SafeRange range, int64_t reading, const std::u16string& text) {
  const bool safe = reading >= range.lowest && reading <= range.highest;
  return safe ? text : Format(u"%s%s", kWarningColor, text);
}

std::u16string VoltageText(Reading item, SafeRange range) {
  const int64_t millivolts = GetSystemInfoItem(item);
  return WarnOutside(range, millivolts, FormatVolts(millivolts, u" V"));
}

std::u16string TemperatureText(Reading item, SafeRange range) {
  const int64_t degrees = GetSystemInfoItem(item);
  return WarnOutside(range, degrees, Format(u"%d\u00B0C", degrees));
}

std::u16string FanText(Reading item, size_t limit_of_fan, int64_t* fan_speed) {
  constexpr int64_t kRpmPerLimitStep = 100;
  const int64_t rpm = GetSystemInfoItem(item);
  if (fan_speed) *fan_speed = rpm;
  if (rpm == 0) return Format(u"%sN/A", kLabelColor);

  const uint8_t limit = ReadFanSettings(limit_of_fan).value_or(FanSettings{}).lower_limit;
  SafeRange range;
  if (limit != 0) range.lowest = (limit + 1) * kRpmPerLimitStep + 1;
  return WarnOutside(range, rpm, Format(u"%d RPM", rpm));
}

std::u16string RatioText(int64_t thousandths) {
  std::u16string text = Format(u"%d.%03d", thousandths / kThousand, thousandths % kThousand);
  while (text.back() == u'0') text.pop_back();
  if (text.back() == u'.') text.pop_back();
  return text + u'x';
}

std::u16string ProcessorName() {
  auto* processors = LocateProtocol<ProcessorInfoProtocol>();
  const ProcessorInfo* info = nullptr;
  if (!processors || IsError(processors->GetInfo(processors, 0, &info)) || !info || !info->name) {
    return u" ";
  }
  std::u16string name = Format(u"%.80a", info->name);
  const size_t blank = name.rfind(u' ', kProcessorNameLine);
  if (name.size() > kProcessorNameLine && blank != name.npos) name[blank] = u'\n';
  return name.empty() ? u" " : name;
}

std::u16string DescribeDimm(size_t slot) {
  const auto* dimms = LocateProtocol<DimmInfoProtocol>();
  if (!dimms) return {};
  DimmInfo info{};
  if (IsError(dimms->GetInfo(slot, &info))) return u"N/A";
  return Format(u"%s %dMB %dMHz", Ucs2FromBytes(BytesOf(info.description)), info.megabytes,
                info.mhz);
}

}  // namespace

void InitSystemInfo() {
  LoadFanCurveModel();
}

int64_t GetSystemInfoItem(SystemInfoItem item) {
  switch (item) {
    case Reading::CpuFrequency:
      return ReadClock(&ClockInfoProtocol::processor_mhz);
    case Reading::ReferenceClock:
      return ReadClock(&ClockInfoProtocol::reference_tenths_mhz);
    case Reading::CpuRatio:
      return ReadClock(&ClockInfoProtocol::ratio_thousandths);
    case Reading::MemoryFrequency:
      return ReadClock(&ClockInfoProtocol::memory_mhz);
    case Reading::MemoryCapacity:
      return ReadClock(&ClockInfoProtocol::memory_megabytes);
    case Reading::CpuTemperature:
      return ReadDegrees(Sensor::CpuTemperature);
    case Reading::BoardTemperature:
      return ReadDegrees(Sensor::BoardTemperature);
    case Reading::CoreVoltage:
      return ReadMillivolts(Sensor::CoreVoltage);
    case Reading::MemoryVoltage:
      return static_cast<int64_t>(ReadRailVoltage(VoltageReadingProtocol::kMemoryRail));
    case Reading::Rail12V:
      return ReadMillivolts(Sensor::Rail12V);
    case Reading::Rail5V:
      return ReadMillivolts(Sensor::Rail5V);
    case Reading::Rail3V3:
      return ReadMillivolts(Sensor::Rail3V3);
    case Reading::CpuFan:
      return ReadRpm(Sensor::CpuFan);
    case Reading::ChassisFan1:
      return ReadRpm(Sensor::ChassisFan1);
    case Reading::ChassisFan2:
      return ReadRpm(Sensor::ChassisFan2);
    case Reading::SpareFan1:
    case Reading::SpareFan2:
    case Reading::SpareFan3:
      return ReadRpm(Sensor::None);
  }
  return 0;
}

std::optional<std::u16string> GetDashboardText(DashboardItem item, int64_t* fan_speed) {
  if (FindVariableByName(kSetupName, kSetupGuid).empty() || !ReadFanSettings(kCpuFan)) return {};

  switch (item) {
    case DashboardItem::BoardAndVersion: {
      const BoardIdentity board = BuiltInBoardIdentity();
      return Format(u"%a    BIOS Ver. %a%a", board.model, board.major_version, board.minor_version);
    }
    case DashboardItem::ProcessorName:
      return ProcessorName();
    case DashboardItem::CpuFrequency:
      return Format(u"%d MHz", GetSystemInfoItem(Reading::CpuFrequency));
    case DashboardItem::ReferenceClock: {
      const int64_t tenths = GetSystemInfoItem(Reading::ReferenceClock);
      return Format(u"%d.%d MHz", tenths / 10, tenths % 10);
    }
    case DashboardItem::CpuRatio:
      return RatioText(GetSystemInfoItem(Reading::CpuRatio));
    case DashboardItem::CoreVoltage:
      return VoltageText(Reading::CoreVoltage, kCoreMillivolts);
    case DashboardItem::CpuTemperature:
      return TemperatureText(Reading::CpuTemperature, kCpuDegrees);
    case DashboardItem::BoardTemperature:
      return TemperatureText(Reading::BoardTemperature, kBoardDegrees);
    case DashboardItem::MemorySummary:
      return Format(u"%d MB (DDR4 %dMHz)", GetSystemInfoItem(Reading::MemoryCapacity),
                    GetSystemInfoItem(Reading::MemoryFrequency));
    case DashboardItem::MemoryFrequency:
      return Format(u"%d MHz", GetSystemInfoItem(Reading::MemoryFrequency));
    case DashboardItem::MemoryVoltage:
      return VoltageText(Reading::MemoryVoltage, kMemoryMillivolts);
    case DashboardItem::SecondMemoryVoltage:
      return FormatVolts(0, u" V");
    case DashboardItem::MemoryCapacity:
      return Format(u"%d MB", GetSystemInfoItem(Reading::MemoryCapacity));
    case DashboardItem::Rail3V3:
      return VoltageText(Reading::Rail3V3, kRail3V3Millivolts);
    case DashboardItem::Rail5V:
      return VoltageText(Reading::Rail5V, kRail5VMillivolts);
    case DashboardItem::Rail12V:
      return VoltageText(Reading::Rail12V, kRail12VMillivolts);
    case DashboardItem::CpuFan:
      return FanText(Reading::CpuFan, kCpuFan, fan_speed);
    case DashboardItem::ChassisFan1:
      return FanText(Reading::ChassisFan1, kChassisFan1, fan_speed);
    case DashboardItem::ChassisFan2:
      return FanText(Reading::ChassisFan2, kChassisFan2, fan_speed);
    case DashboardItem::SecondCpuFan:
      return FanText(Reading::SpareFan3, kCpuFan, fan_speed);
  }
  return std::nullopt;
}

std::u16string GetDimmText(size_t slot) {
  return FormatLabelledLine(kDimmNames[slot], DescribeDimm(slot));
}

std::u16string FormatLabelledLine(std::u16string_view label, std::u16string_view value) {
  return Format(u"%s%s: %s%s", kLabelColor, label, kValueColor, value);
}

uint64_t ReadRailVoltage(const Guid& rail) {
  uint64_t millivolts = 0;
  if (const auto* reader = LocateProtocol<VoltageReadingProtocol>(rail)) reader->Read(&millivolts);
  return millivolts;
}

std::u16string FormatVolts(int64_t millivolts, std::u16string_view unit) {
  millivolts = std::max<int64_t>(millivolts, 0);
  return Format(u"%d.%03d%s", millivolts / kThousand, millivolts % kThousand, unit);
}

bool IsPageAnimationOn() {
  const ByteView setup = FindVariableByName(kSetupName, kSetupGuid);
  return LoadAt<uint8_t>(setup, SetupBytes::kPageAnimation).value_or(0) == 0;
}
