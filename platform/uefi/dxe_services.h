// The services of the driver execution environment, a configuration table.
#pragma once

#include "platform/uefi/types.h"

namespace efi {

struct DxeServices {
  static constexpr Guid kGuid = "05AD34BA-6F02-4214-952E-4DA0398E2BB9"_guid;

  TableHeader header;
  void* memory_space_services[7];
  void* io_space_services[6];
  Status(EFIAPI* Dispatch)();
  void* Schedule;
  void* Trust;
  Status(EFIAPI* ProcessFirmwareVolume)(const void* volume, size_t size, Handle* handle);
};
static_assert(offsetof(DxeServices, ProcessFirmwareVolume) == 0x98);

}  // namespace efi
