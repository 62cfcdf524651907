// What the board's drivers tell about the system, as numbers and as texts for the pages. The
// drivers are looked for at every call; one that is missing reads as zero.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/uefi/guid.h"

enum class SystemInfoItem : uint32_t {
  CpuFrequency = 0,    // MHz
  ReferenceClock = 1,  // 0.1 MHz
  CpuRatio = 2,        // Thousandths.
  CoreVoltage = 3,     // mV, as are all voltages.
  CpuTemperature = 4,  // Degrees Celsius.
  BoardTemperature = 5,
  MemoryFrequency = 7,
  MemoryVoltage = 8,
  MemoryCapacity = 10,  // MB
  Rail12V = 11,
  Rail5V = 12,
  Rail3V3 = 13,
  CpuFan = 14,  // RPM
  ChassisFan1 = 15,
  ChassisFan2 = 16,
  SpareFan1 = 17,
  SpareFan2 = 18,
  SpareFan3 = 19,
};

enum class DashboardItem : uint8_t {
  BoardAndVersion = 0,
  ProcessorName = 1,
  CpuFrequency = 2,
  ReferenceClock = 3,
  CpuRatio = 4,
  CoreVoltage = 5,
  CpuTemperature = 6,
  BoardTemperature = 7,
  MemorySummary = 8,
  MemoryFrequency = 9,
  MemoryVoltage = 10,
  SecondMemoryVoltage = 11,  // The board has no sensor for it.
  MemoryCapacity = 12,
  Rail3V3 = 13,
  Rail5V = 14,
  Rail12V = 15,
  CpuFan = 16,
  ChassisFan1 = 17,
  ChassisFan2 = 18,
  SecondCpuFan = 21,
};

inline constexpr size_t kDimmSlotCount = 4;

// At setup entry, once the variables are loaded.
void InitSystemInfo();

int64_t GetSystemInfoItem(SystemInfoItem item);
// A reading out of its range has the warning colour. Nothing without "Setup" and "Duvo". For a fan,
// `fan_speed` receives the number behind the text.
std::optional<std::u16string> GetDashboardText(DashboardItem item, int64_t* fan_speed = nullptr);
std::u16string GetDimmText(size_t slot);
// "label: value", in the two colours of the dashboard's lists.
std::u16string FormatLabelledLine(std::u16string_view label, std::u16string_view value);

// Of the rail that has its voltage-reading protocol under this GUID, in mV.
uint64_t ReadRailVoltage(const Guid& rail);
std::u16string FormatVolts(int64_t millivolts, std::u16string_view unit);

bool IsPageAnimationOn();
