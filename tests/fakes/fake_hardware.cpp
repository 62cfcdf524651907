#include "tests/fakes/fake_hardware.h"

#include "tests/fakes/fake_firmware.h"

namespace {

uint64_t FirstByte(RegisterSpace space, uint64_t address) {
  return space == RegisterSpace::Msr ? address * sizeof(uint64_t) : address;
}

}  // namespace

void FakeHardware::Set(RegisterSpace space, uint64_t address, size_t width, uint64_t value) {
  for (size_t i = 0; i < width; ++i) {
    bytes_[{space, FirstByte(space, address) + i}] = static_cast<uint8_t>(value >> 8 * i);
  }
}

uint64_t FakeHardware::Get(RegisterSpace space, uint64_t address, size_t width) const {
  uint64_t value = 0;
  for (size_t i = 0; i < width; ++i) {
    const auto byte = bytes_.find({space, FirstByte(space, address) + i});
    if (byte != bytes_.end()) value |= uint64_t{byte->second} << 8 * i;
  }
  return value;
}

uint64_t ReadRegister(RegisterSpace space, uint64_t address, size_t width) {
  const FakeHardware& hardware = Firmware().hardware;
  const auto answer = hardware.on_read ? hardware.on_read(space, address) : std::nullopt;
  return answer.value_or(hardware.Get(space, address, width));
}

void WriteRegister(RegisterSpace space, uint64_t address, size_t width, uint64_t value) {
  FakeHardware& hardware = Firmware().hardware;
  hardware.Set(space, address, width, value);
  hardware.writes.push_back({space, address, width, value});
  if (hardware.on_write) hardware.on_write({space, address, width, value});
}

CpuidResult Cpuid(uint32_t leaf) {
  return Firmware().hardware.cpuid[leaf];
}

uint64_t ReadCycleCounter() {
  return Firmware().events.Now() * (FakeHardware::kCyclesPerSecond / Seconds(1));
}
