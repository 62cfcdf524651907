// Lets a board stand in for registers that its machine lacks. Real boards do not install it.
#pragma once

#include "platform/uefi/types.h"

enum class RegisterSpace : uint32_t { Port, Memory, Msr };

struct CpuidResult {
  uint32_t eax = 0;
  uint32_t ebx = 0;
  uint32_t ecx = 0;
  uint32_t edx = 0;
};

// Each operation returns whether the model took the access; the rest goes to the hardware.
struct RegisterModelProtocol {
  static constexpr Guid kGuid = "6C1F0A52-93B4-4E7D-8A26-D5E0B7413F98"_guid;

  bool(EFIAPI* Read)(RegisterSpace space, uint64_t address, size_t width, uint64_t* value);
  bool(EFIAPI* Write)(RegisterSpace space, uint64_t address, size_t width, uint64_t value);
  bool(EFIAPI* Cpuid)(uint32_t leaf, CpuidResult* result);
};
