// The list of records that the first phase of the firmware hands over.
#pragma once

#include "platform/uefi/types.h"

namespace efi {

struct HobHeader {
  static constexpr uint16_t kHandOff = 1;
  static constexpr uint16_t kCapsule = 11;
  static constexpr uint16_t kEndOfList = 0xFFFF;

  uint16_t type;
  uint16_t length;
  uint32_t reserved;
};

struct CapsuleHob {
  HobHeader header;
  PhysicalAddress base;
  uint64_t length;
};
static_assert(sizeof(CapsuleHob) == 24);

}  // namespace efi
