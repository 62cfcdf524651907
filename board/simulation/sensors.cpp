#include "board/simulation/sensors.h"

#include <algorithm>
#include <cstdlib>

namespace {

struct Model {
  Sensor sensor;
  int32_t middle;
  int32_t swing;
  std::optional<size_t> fan = std::nullopt;  // Its speed takes the place of `middle`.
};

constexpr Model kModels[] = {
    {Sensor::CpuTemperature, 460, 60}, {Sensor::BoardTemperature, 335, 12},
    {Sensor::CpuFan, 0, 14, 0},        {Sensor::ChassisFan1, 0, 9, 1},
    {Sensor::ChassisFan2, 0, 9, 2},    {Sensor::CoreVoltage, 1312, 24},
    {Sensor::Rail3V3, 3328, 16},       {Sensor::Rail5V, 5040, 20},
    {Sensor::Rail12V, 12096, 48},
};

size_t IndexOf(Sensor sensor) {
  return std::ranges::find(kModels, sensor, &Model::sensor) - kModels;
}

// From -swing to swing and back, once in a period.
int32_t Triangle(uint32_t step, int32_t period, int32_t swing) {
  const int32_t phase = static_cast<int32_t>((step + period / 4) % period);
  return swing - std::abs(4 * swing * phase / period - 2 * swing);
}

// A slow and a quick wave, whose periods share no factor.
int32_t Drift(uint32_t step, int32_t swing) {
  constexpr int32_t kSlowPeriod = 97;
  constexpr int32_t kQuickPeriod = 18;
  return Triangle(step, kSlowPeriod, swing) + Triangle(step, kQuickPeriod, swing / 3);
}

}  // namespace

int32_t Sensors::Read(Sensor sensor) {
  static_assert(std::size(kModels) == kSensorCount);
  if (IndexOf(sensor) == kSensorCount) return 0;
  ++states_[IndexOf(sensor)].reads;
  return Present(sensor);
}

void Sensors::Fix(Sensor sensor, int32_t value) {
  if (IndexOf(sensor) < kSensorCount) states_[IndexOf(sensor)].fixed = value;
}

int32_t Sensors::Present(Sensor sensor) const {
  const Model& model = kModels[IndexOf(sensor)];
  const State& state = states_[IndexOf(sensor)];
  if (state.fixed) return *state.fixed;
  const int32_t middle =
      model.fan ? fans_.Rpm(*model.fan, Present(Sensor::CpuTemperature) / 10) : model.middle;
  return middle == 0 ? 0 : middle + Drift(state.reads, model.swing);
}
