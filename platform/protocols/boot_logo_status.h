// Lets a driver that has drawn over the logo keep the operating system from relying on it.
#pragma once

#include "platform/uefi/types.h"

struct BootLogoStatusProtocol {
  static constexpr Guid kGuid = "73905351-EB4D-4637-A83B-D1BF6C1C48EB"_guid;

  Status(EFIAPI* InvalidateBootLogo)();
};
