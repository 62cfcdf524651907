/*
 * Reads the platform code from a board register, and recognizes one processor model by its CPUID
 * signature.
 */
#include "frontend/board/platform_code.h"

#include "platform/base/protocols.h"
#include "platform/hardware/hardware.h"
#include "platform/protocols/board_register.h"

PlatformCode ReadPlatformCode() {
  constexpr uint64_t kCodeBits = 0x0F;
  auto* board = LocateProtocol<BoardRegisterProtocol>();
  uint64_t value = 0;
  if (!board || IsError(board->Read(board, BoardRegister::Platform, &value))) {
    return PlatformCode::Unknown;
  }
  // Codes without an enumerator pass through unchanged.
  return static_cast<PlatformCode>(value & kCodeBits);
}

bool IsFamily17hModel8Cpu() {
  constexpr uint32_t kFamilyAndModelBits = 0x00FF0FF0;
  // Base family 0xF plus extended family 8 makes 0x17; the mask drops the stepping.
  constexpr uint32_t kFamily17hModel8 = 0x00800F80;
  return (Cpuid(kProcessorSignatureLeaf).eax & kFamilyAndModelBits) == kFamily17hModel8;
}
