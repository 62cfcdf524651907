// What the board's drivers tell about the system.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

enum class DashboardItem : uint8_t {
  CpuFrequency = 2,
  ReferenceClock = 3,
  CpuRatio = 4,
  CoreVoltage = 5,
  CpuTemperature = 6,
  MemoryFrequency = 9,
  MemoryVoltage = 10,
  MemoryCapacity = 12,
  Rail3V3 = 13,
  Rail5V = 14,
  Rail12V = 15,
};

// Nothing when the reading cannot be had.
std::optional<std::u16string> GetDashboardText(DashboardItem item);
bool IsPageAnimationOn();

void InitSystemInfo();
// Remembers the tuning settings after defaults were loaded.
void SnapshotOcSettings();
