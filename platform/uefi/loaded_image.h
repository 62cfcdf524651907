// What the firmware knows about a loaded image, and devices that load files by themselves.
#pragma once

#include "platform/uefi/system_table.h"

namespace efi {

struct LoadedImage {
  static constexpr Guid kGuid = "5B1B31A1-9562-11D2-8E3F-00A0C969723B"_guid;

  uint32_t revision;
  Handle parent_handle;
  SystemTable* system_table;
  Handle device_handle;
  const DevicePathNode* file_path;
  void* reserved;
  uint32_t load_options_size;
  void* load_options;
  void* image_base;
  uint64_t image_size;
  MemoryType image_code_type;
  MemoryType image_data_type;
  Status(EFIAPI* Unload)(Handle image);
};
static_assert(sizeof(LoadedImage) == 96);

struct LoadFile {
  static constexpr Guid kGuid = "56EC3091-954C-11D2-8E3F-00A0C969723B"_guid;

  Status(EFIAPI* Load)(LoadFile* self, const DevicePathNode* path, bool boot_policy, size_t* size,
                       void* buffer);
};

}  // namespace efi
