// The present voltage of one rail. Each rail has the protocol under a GUID of its own.
#pragma once

#include "platform/uefi/types.h"

struct VoltageReadingProtocol {
  static constexpr Guid kCoreRail = "2AE82C66-56F0-47CC-AC88-6413DF3D2B13"_guid;
  static constexpr Guid kMemoryRail = "6895BF48-92A7-4AAE-BDC8-7E8B1231C4FF"_guid;

  Status(EFIAPI* Read)(uint64_t* millivolts);
};
