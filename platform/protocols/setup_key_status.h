// Lets the platform ask whether a POST hot key was pressed, before the boot flow runs.
#pragma once

#include <cstdint>

#include "platform/uefi/types.h"

struct SetupKeyStatusProtocol {
  static constexpr Guid kGuid = "42544F90-B0C2-42F2-884D-2769AE6599C5"_guid;

  // Status::NotReady when neither setup nor a boot-flow condition was requested.
  Status(EFIAPI* PollSetupRequest)(bool* setup_requested, uint32_t* condition);
  Status(EFIAPI* StopPostKeyPolling)();
  void(EFIAPI* FreezeHddSecurity)();
};
