// The protocol by which a driver reports and repairs the health of its controllers.
#pragma once

#include "platform/uefi/types.h"

namespace efi {

enum class HealthStatus : uint32_t {
  Healthy,
  RepairRequired,
  ConfigurationRequired,
  Failed,
  ReconnectRequired,
  RebootRequired,
};

struct HealthMessage {
  HiiHandle package;  // Null ends the list.
  uint16_t token;
  uint64_t code;
};
static_assert(sizeof(HealthMessage) == 24);

struct DriverHealth {
  static constexpr Guid kGuid = "2A534210-9280-41D8-AE79-CADA01A2B127"_guid;

  // Without a controller, the health of the driver as a whole. The last two results are optional;
  // the messages are a pool buffer that the caller frees.
  Status(EFIAPI* GetHealthStatus)(DriverHealth* self, Handle controller, Handle child,
                                  HealthStatus* status, HealthMessage** messages, HiiHandle* form);
  Status(EFIAPI* Repair)(DriverHealth* self, Handle controller, Handle child, void* notify);
};

}  // namespace efi
