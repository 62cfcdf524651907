#include "board/simulation/chipset_model.h"

#include <algorithm>

#include "platform/hardware/memory_controller.h"
#include "platform/hardware/sata_pins.h"
#include "platform/protocols/fan_register.h"

namespace {

constexpr uint64_t kWindowStart = PciExpressAddress(0, 0, 0, 0);
constexpr uint64_t kWindowEnd = PciExpressAddress(64, 0, 0, 0);
constexpr uint32_t kFunctionSize = 0x1000;
constexpr uint32_t kNoDevice = 0xFFFFFFFF;

struct RegisterValue {
  uint32_t offset;
  uint32_t value;
};

// Both channels run DDR4-2400 at 17-17-17-39, with a command rate of 2T.
constexpr RegisterValue kDctRegisters[] = {
    {0x040, 0x00000001}, {0x094, 0x00100000}, {0x200, 0x27111111},
    {0x204, 0x091A4638}, {0x20C, 0x0000930C}, {0x22C, 0x00000012},
};
constexpr uint32_t kDriveOf40Ohms = 0x07;

bool IsInWindow(uint64_t address) {
  return address >= kWindowStart && address < kWindowEnd;
}

// The emulated machine has its own window elsewhere, so this asks through the ports.
uint32_t ReadMachineConfiguration(uint64_t address) {
  constexpr uint16_t kAddressPort = 0xCF8;
  constexpr uint16_t kDataPort = 0xCFC;
  constexpr uint32_t kEnable = 1U << 31;
  constexpr uint32_t kPortSpaceSize = 0x100;
  const auto function = static_cast<uint32_t>((address - kWindowStart) / kFunctionSize);
  const auto offset = static_cast<uint32_t>(address % kFunctionSize);
  if (offset >= kPortSpaceSize) return kNoDevice;
  WritePort<uint32_t>(kAddressPort, kEnable | (function * kPortSpaceSize + offset));
  return ReadPort<uint32_t>(kDataPort);
}

}  // namespace

std::optional<uint64_t> ChipsetModel::Read(uint64_t address, size_t width) const {
  if (address == kFanPwmSelectAddress) return pwm_select_;
  if (address == kFanPwmInhibitAddress) return pwm_inhibit_;
  // The M.2 socket is empty.
  if (address == kIntegratedSataPin || address == kBridgedSataPin || address == kM2PresentPin) {
    return kPinLevelBits;
  }
  if (!IsInWindow(address)) return std::nullopt;
  const uint64_t misalignment = address % sizeof(uint32_t);
  const uint64_t value = ReadWindow(address - misalignment) >> 8 * misalignment;
  return width < sizeof(uint32_t) ? value & ((uint64_t{1} << 8 * width) - 1) : value;
}

// No write reaches the machine's configuration space.
bool ChipsetModel::Write(uint64_t address, uint64_t value) {
  const std::pair<uint64_t, uint32_t*> writable[] = {
      {kFanPwmSelectAddress, &pwm_select_}, {kFanPwmInhibitAddress, &pwm_inhibit_},
      {dct::kSelect, &dct_select_},         {dct::Address(dct::kIndirectIndex), &dct_index_},
      {smn::kIndex, &smn_index_},
  };
  for (const auto& [place, contents] : writable) {
    if (place != address) continue;
    *contents = static_cast<uint32_t>(value);
    return true;
  }
  return IsInWindow(address);
}

bool EFIAPI ChipsetModel::Cpuid(uint32_t leaf, CpuidResult* result) {
  constexpr uint32_t kSignatureLeaf = 0x80000001;
  constexpr uint32_t kSignature = 0x00660F51;
  constexpr uint32_t kSocketPackage = 2U << 28;
  if (leaf != kSignatureLeaf) return false;
  *result = {.eax = kSignature, .ebx = kSocketPackage};
  return true;
}

uint32_t ChipsetModel::ReadWindow(uint64_t address) const {
  if (address == dct::kSelect) return dct_select_;
  if (address == smn::kIndex) return smn_index_;
  if (address == smn::kData) return 0;
  if (address - dct::Address(0) < kFunctionSize) return ReadDct(address % kFunctionSize);
  return ReadMachineConfiguration(address);
}

uint32_t ChipsetModel::ReadDct(uint32_t offset) const {
  if (offset == dct::kIndirectIndex) return dct_index_ | dct::kIndirectReady;
  if (offset == dct::kIndirectData) return kDriveOf40Ohms;
  const auto* found = std::ranges::find(kDctRegisters, offset, &RegisterValue::offset);
  return found == std::end(kDctRegisters) ? 0 : found->value;
}
