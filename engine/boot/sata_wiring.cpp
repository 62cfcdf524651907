#include "engine/boot/sata_wiring.h"

#include <array>

#include "platform/hardware/hardware.h"
#include "platform/hardware/sata_pins.h"

namespace {

using PortTable = std::array<uint8_t, 8>;
constexpr PortTable kIdePorts{0, 1, 2, 3, 4, 5, 7, 0};
constexpr PortTable kChipsetPorts{0, 1, 4, 5, 2, 3, 6, 7};
constexpr PortTable kProcessorPorts{4, 5, 4, 5, 0, 0, 0, 0};

uint16_t PortAt(const PortTable& ports, uint64_t channel) {
  return channel < ports.size() ? ports[channel] : kUnknownPort;
}

bool IsPinLow(uint64_t pin_register) {
  return (ReadMmio<uint8_t>(pin_register) & kPinLevelBits) == 0;
}

}  // namespace

uint16_t IdePort(uint64_t channel) {
  return PortAt(kIdePorts, channel);
}

uint16_t ChipsetSataPort(uint32_t channel) {
  return PortAt(kChipsetPorts, channel);
}

uint16_t ProcessorSataPort(const M2Wiring& wiring, uint32_t channel) {
  if (channel == wiring.channel && IsPinLow(wiring.pin_register) && IsPinLow(kM2PresentPin)) {
    return kM2Port;
  }
  return PortAt(kProcessorPorts, channel);
}
