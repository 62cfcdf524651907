// The parts of the reference board that the emulator lacks, behind the protocols that a real
// board's drivers install. Every reading is made up.
#pragma once

#include "board/simulation/chipset_model.h"
#include "board/simulation/fan_chip.h"
#include "board/simulation/memory_modules.h"
#include "board/simulation/sensors.h"
#include "platform/protocols/clock_info.h"

// The protocols pass no context, so there is only one at a time.
class SimulatedBoard {
 public:
  SimulatedBoard();
  SimulatedBoard(const SimulatedBoard&) = delete;
  SimulatedBoard& operator=(const SimulatedBoard&) = delete;

  void Install();

  ClockInfoProtocol clocks{.processor_mhz = 3625,
                           .reference_tenths_mhz = 1000,
                           .ratio_thousandths = 36250,
                           .memory_mhz = 2400,
                           .memory_megabytes = 16384};
  const char* processor_name = "Tessary Q6-3620 Six-Core Processor with Ombra Graphics";
  uint8_t platform_code = 1;
  uint8_t sensor_offset = 0;

  ChipsetModel chipset;
  FanChip fans{chipset};
  Sensors sensors{fans};
  MemoryModules memory;
};
