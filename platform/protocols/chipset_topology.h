// Where the chipset hangs off the processor.
#pragma once

#include "platform/uefi/types.h"

struct ChipsetTopology {
  static constexpr uint8_t kNoRootPort = 0xFF;

  uint8_t reserved[29];
  uint8_t root_port_index;
};

struct ChipsetTopologyProtocol {
  static constexpr Guid kGuid = "DB4A79AC-5BBB-4625-A69E-FEBF9D6D95EB"_guid;

  void* reserved[3];
  const ChipsetTopology* topology;
};
static_assert(offsetof(ChipsetTopologyProtocol, topology) == 24);
