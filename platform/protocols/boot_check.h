// A check that the platform runs before the boot, and that may send the user into setup.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/uefi/types.h"

struct BootCheckProtocol {
  static constexpr Guid kGuid = "3EBBF3E6-455B-4526-8645-AE5DF327FBCD"_guid;
  static constexpr uint64_t kEnterSetup = 0x88000001;

  uint8_t reserved_0;
  uint8_t error_found;
  uint8_t report_requested;
  // Setup is entered when this returns kEnterSetup or sets `enter_setup` to 1.
  uint64_t(EFIAPI* Report)(uint8_t* enter_setup);
  void* reserved_16[2];
  void(EFIAPI* Check)();
};
static_assert(offsetof(BootCheckProtocol, Report) == 8 && offsetof(BootCheckProtocol, Check) == 32);

struct BootCheckGateProtocol {
  static constexpr Guid kGuid = "E9B69347-0A01-43BE-99C1-85C0E146D4E0"_guid;

  // Succeeds when the check may report to the user.
  Status(EFIAPI* Allow)(BootCheckProtocol* check);
};
