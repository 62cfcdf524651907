#include "board/simulation/simulated_board.h"
#include "board/support/board_settings.h"
#include "platform/runtime/image_main.h"

namespace {

struct SensorSetting {
  std::string_view name;
  Sensor sensor;
};

constexpr SensorSetting kSensorSettings[] = {
    {"cpu-temperature", Sensor::CpuTemperature}, {"board-temperature", Sensor::BoardTemperature},
    {"core-voltage", Sensor::CoreVoltage},       {"cpu-fan", Sensor::CpuFan},
    {"chassis-fan-1", Sensor::ChassisFan1},      {"chassis-fan-2", Sensor::ChassisFan2},
};

}  // namespace

Status ImageMain(efi::Handle) {
  static SimulatedBoard board;
  for (const SensorSetting& setting : kSensorSettings) {
    if (const auto value = BoardSettingNumber(setting.name)) {
      board.sensors.Fix(setting.sensor, static_cast<int32_t>(*value));
    }
  }
  board.Install();
  return Status::Success;
}
