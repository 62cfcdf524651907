// The board's volumes, which the loader has read from the machine's configuration device into
// memory that stays, and hands to the boot manager with this protocol: embedded in the boot
// manager's image, they would be copied twice more when it loads.
#pragma once

#include "platform/base/bytes.h"
#include "platform/uefi/guid.h"

struct BoardVolumesProtocol {
  static constexpr Guid kGuid = "E9DAA914-FB0C-45CC-B4B4-F08C002C4C6B"_guid;

  ByteView board;  // The board's own drivers.
  ByteView setup;  // The setup driver.
};
