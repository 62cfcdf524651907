// The volumes that travel in the option ROM beside the boot manager. The loader keeps them in its
// own image, which the firmware has already read from the ROM, and hands them over with this
// protocol: embedded in the boot manager's image, they would be copied twice more when it loads.
#pragma once

#include "platform/base/bytes.h"
#include "platform/uefi/guid.h"

struct BoardVolumesProtocol {
  static constexpr Guid kGuid = "E9DAA914-FB0C-45CC-B4B4-F08C002C4C6B"_guid;

  ByteView board;  // The board's own drivers.
  ByteView setup;  // The setup driver.
};
