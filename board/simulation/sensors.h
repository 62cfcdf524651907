// Temperatures and voltages that drift about plausible values, and fans that follow their chip.
#pragma once

#include <array>
#include <optional>

#include "board/simulation/fan_chip.h"
#include "platform/protocols/hardware_monitor.h"

class Sensors {
 public:
  explicit Sensors(const FanChip& fans) : fans_(fans) {}

  // In the units of the hardware-monitor protocol; 0 for a sensor that the board lacks. Each read
  // moves the sensor on a little.
  int32_t Read(Sensor sensor);
  // From now on the sensor reads exactly this.
  void Fix(Sensor sensor, int32_t value);

 private:
  static constexpr size_t kSensorCount = 9;

  struct State {
    uint32_t reads = 0;
    std::optional<int32_t> fixed;
  };

  int32_t Present(Sensor sensor) const;

  const FanChip& fans_;
  std::array<State, kSensorCount> states_;
};
