// Numbered facts about the board and the processor in it.
#pragma once

#include "platform/uefi/types.h"

enum class BoardRegister : uint32_t {
  SensorOffset = 0x8290,  // Low byte: by how many degrees the processor's sensor is off.
  Platform = 0x83B0,      // Low nibble: the platform code.
};

struct BoardRegisterProtocol {
  static constexpr Guid kGuid = "9851740C-22E0-440D-9090-EF2D71C251C9"_guid;

  void* reserved_0;
  Status(EFIAPI* Read)(BoardRegisterProtocol* self, BoardRegister number, uint64_t* value);
  void* reserved_2[2];
  // Fails while the registers that depend on the processor have no values.
  Status(EFIAPI* Probe)(BoardRegisterProtocol* self, uint64_t* result);
};
static_assert(offsetof(BoardRegisterProtocol, Probe) == 32);
