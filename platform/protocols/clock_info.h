// The clocks that the platform has set up. The interface is the record itself.
#pragma once

#include "platform/uefi/types.h"

struct ClockInfoProtocol {
  static constexpr Guid kGuid = "C95F8BD2-6C07-488D-95D3-603597ACFABF"_guid;

  uint32_t processor_mhz;
  uint32_t reference_tenths_mhz;
  uint32_t ratio_thousandths;
  uint32_t memory_mhz;
  uint32_t memory_megabytes;
};
static_assert(sizeof(ClockInfoProtocol) == 20);
