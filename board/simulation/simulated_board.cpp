#include "board/simulation/simulated_board.h"

#include "platform/base/events.h"
#include "platform/base/protocols.h"
#include "platform/protocols/board_register.h"
#include "platform/protocols/processor_info.h"
#include "platform/protocols/voltage_reading.h"

namespace {

SimulatedBoard* instance = nullptr;

int32_t EFIAPI ReadSensor(Sensor sensor) {
  return instance->sensors.Read(sensor);
}

Status EFIAPI ReadCoreRail(uint64_t* millivolts) {
  *millivolts = instance->sensors.Read(Sensor::CoreVoltage);
  return Status::Success;
}

Status EFIAPI ReadMemoryRail(uint64_t* millivolts) {
  *millivolts = instance->memory.Millivolts();
  return Status::Success;
}

Status EFIAPI GetProcessorInfo(ProcessorInfoProtocol*, size_t processor,
                               const ProcessorInfo** info) {
  static ProcessorInfo record;
  if (processor != 0) return Status::NotFound;
  record.name = instance->processor_name;
  *info = &record;
  return Status::Success;
}

Status EFIAPI ReadBoardRegister(BoardRegisterProtocol*, BoardRegister number, uint64_t* value) {
  if (number != BoardRegister::Platform && number != BoardRegister::SensorOffset) {
    return Status::NotFound;
  }
  *value = number == BoardRegister::Platform ? instance->platform_code : instance->sensor_offset;
  return Status::Success;
}

Status EFIAPI ProbeBoardRegisters(BoardRegisterProtocol*, uint64_t* result) {
  *result = 0;
  return Status::Success;
}

Status EFIAPI ReadFanRegister(uint8_t bank, uint8_t number, uint8_t* value) {
  *value = instance->fans.Read({bank, number});
  return Status::Success;
}

Status EFIAPI WriteFanRegister(uint8_t bank, uint8_t number, uint8_t value) {
  instance->fans.Write({bank, number}, value);
  return Status::Success;
}

void EFIAPI OnCalibrationRequest(efi::Event, void*) {
  instance->fans.Calibrate(instance->chipset.PwmSelectBits());
}

Status EFIAPI SelectProfile(uint8_t position) {
  instance->memory.SelectProfile(position);
  return Status::Success;
}

Status EFIAPI GetCurrentProfile(uint8_t* position) {
  *position = instance->memory.Profile();
  return Status::Success;
}

uint8_t EFIAPI GetProfileState() {
  return instance->memory.profile_state;
}

bool EFIAPI ReadModel(RegisterSpace space, uint64_t address, size_t width, uint64_t* value) {
  const auto answer =
      space == RegisterSpace::Memory ? instance->chipset.Read(address, width) : std::nullopt;
  if (answer) *value = *answer;
  return answer.has_value();
}

bool EFIAPI WriteModel(RegisterSpace space, uint64_t address, size_t, uint64_t value) {
  return space == RegisterSpace::Memory && instance->chipset.Write(address, value);
}

constexpr HwMonitorProtocol kMonitor{ReadSensor, ReadSensor, ReadSensor};
constexpr VoltageReadingProtocol kCoreRail{ReadCoreRail};
constexpr VoltageReadingProtocol kMemoryRail{ReadMemoryRail};
constexpr ProcessorInfoProtocol kProcessors{GetProcessorInfo};
constexpr DimmInfoProtocol kDimms{MemoryModules::GetInfo};
constexpr BoardRegisterProtocol kRegisters{.Read = ReadBoardRegister, .Probe = ProbeBoardRegisters};
constexpr FanRegisterProtocol kFanRegisters{.Read = ReadFanRegister, .Write = WriteFanRegister};
constexpr RegisterModelProtocol kRegisterModel{ReadModel, WriteModel, ChipsetModel::Cpuid};

}  // namespace

SimulatedBoard::SimulatedBoard() {
  instance = this;
  memory.protocol.GetState = GetProfileState;
  memory.protocol.Select = SelectProfile;
  memory.protocol.GetCurrent = GetCurrentProfile;
}

void SimulatedBoard::Install() {
  chipset.Write(kFanPwmSelectAddress, fans.PowerOn());
  if (const auto mhz = memory.RestoreProfile()) clocks.memory_mhz = *mhz;

  efi::Handle handle = nullptr;
  InstallProtocol(handle, clocks);
  InstallProtocol(handle, kMonitor);
  InstallProtocol(handle, VoltageReadingProtocol::kCoreRail, &kCoreRail);
  InstallProtocol(handle, VoltageReadingProtocol::kMemoryRail, &kMemoryRail);
  InstallProtocol(handle, kProcessors);
  InstallProtocol(handle, kDimms);
  InstallProtocol(handle, memory.protocol);
  InstallProtocol(handle, kRegisters);
  InstallProtocol(handle, kFanRegisters);
  InstallProtocol(handle, kRegisterModel);

  efi::Event requests = nullptr;
  WatchProtocol(requests, kFanCalibrationRequestProtocol, OnCalibrationRequest);
}
