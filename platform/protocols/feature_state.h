// The profiles of the memory modules, and which of them is in use.
#pragma once

#include "platform/uefi/types.h"

struct FeatureStateProtocol {
  static constexpr Guid kGuid = "20E28787-DF32-4BDA-B7E7-CBBDA3371EF8"_guid;
  static constexpr uint8_t kHasProfile1 = 0x1;
  static constexpr uint8_t kHasProfile2 = 0x2;
  static constexpr uint8_t kNoProfile = 0xFF;

  uint8_t(EFIAPI* GetState)();
  // Both count among the profiles that there are; the position after the last selects none.
  Status(EFIAPI* Select)(uint8_t position);
  Status(EFIAPI* GetCurrent)(uint8_t* position);
  // Of the profile in use. Another board's field may end with the terminator.
  char16_t name[64];
};
static_assert(offsetof(FeatureStateProtocol, name) == 24);
