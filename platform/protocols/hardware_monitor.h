// The board's temperature, voltage and fan sensors.
#pragma once

#include "platform/uefi/types.h"

enum class Sensor : uint32_t {
  None = 0,
  CpuTemperature = 0x948,
  BoardTemperature = 0x94A,
  CpuFan = 0x94C,
  ChassisFan1 = 0x94E,
  ChassisFan2 = 0x950,
  CoreVoltage = 0x952,
  Rail3V3 = 0x954,
  Rail5V = 0x956,
  Rail12V = 0x958,
};

struct HwMonitorProtocol {
  static constexpr Guid kGuid = "4F52A445-7682-45AB-CEB2-152E0C2DB4E6"_guid;
  using Reader = int32_t(EFIAPI*)(Sensor sensor);

  Reader ReadTemperature;  // In tenths of a degree Celsius.
  Reader ReadVoltage;      // In mV.
  Reader ReadFanSpeed;     // In RPM.
};
