// The memory-mapped registers of the processor and chipset that setup expects: the configuration
// window, the memory controllers, the fans' drive bits and the pins of the M.2 socket.
#pragma once

#include <optional>

#include "platform/protocols/register_model.h"

class ChipsetModel {
 public:
  // Nothing, and false, for an address that is the machine's own.
  std::optional<uint64_t> Read(uint64_t address, size_t width) const;
  bool Write(uint64_t address, uint64_t value);
  static bool EFIAPI Cpuid(uint32_t leaf, CpuidResult* result);

  uint32_t PwmSelectBits() const { return pwm_select_; }

 private:
  uint32_t ReadWindow(uint64_t address) const;
  uint32_t ReadDct(uint32_t offset) const;

  uint32_t dct_select_ = 0;
  uint32_t dct_index_ = 0;
  uint32_t smn_index_ = 0;
  uint32_t pwm_select_ = 0;
  uint32_t pwm_inhibit_ = 0;
};
