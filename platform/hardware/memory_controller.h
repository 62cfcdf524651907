// Where the registers of the processor's memory controllers are.
#pragma once

#include "platform/hardware/hardware.h"

// The older family: two DRAM controllers take turns behind one PCI function.
namespace dct {

inline constexpr uint32_t kDevice = 0x18;

constexpr uint64_t Address(uint32_t offset) {
  return PciExpressAddress(0, kDevice, 2, offset);
}

inline constexpr uint64_t kSelect = PciExpressAddress(0, kDevice, 1, 0x10C);
inline constexpr uint32_t kSelectMask = 0x7;
// One of these is set when the controller has a module.
inline constexpr uint32_t kChipSelects[] = {0x40, 0x48};
inline constexpr uint32_t kIndirectIndex = 0x98;
inline constexpr uint32_t kIndirectData = 0x9C;
inline constexpr uint32_t kIndirectReady = 1U << 31;

}  // namespace dct

// The newer families: unified memory controllers on the system management network.
namespace smn {

inline constexpr uint64_t kIndex = PciExpressAddress(0, 0, 0, 0xB8);
inline constexpr uint64_t kData = PciExpressAddress(0, 0, 0, 0xBC);
inline constexpr uint32_t kControllers[] = {0x50000, 0x150000};

}  // namespace smn
