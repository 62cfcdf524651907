// What is in the memory slots.
#pragma once

#include "platform/uefi/types.h"

struct DimmInfo {
  char16_t description[52];
  uint64_t megabytes;
  uint64_t mhz;
};
static_assert(offsetof(DimmInfo, megabytes) == 104 && offsetof(DimmInfo, mhz) == 112);

struct DimmInfoProtocol {
  static constexpr Guid kGuid = "2B1A35EE-E799-40B4-A7BB-B3EA3535D1C7"_guid;

  // Fails for an empty slot.
  Status(EFIAPI* GetInfo)(size_t slot, DimmInfo* info);
};
