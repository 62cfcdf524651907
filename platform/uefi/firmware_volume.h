// The protocol through which the files and sections of a firmware volume are read.
#pragma once

#include "platform/uefi/types.h"

namespace efi {

enum class SectionType : uint8_t {
  All = 0x00,
  Compression = 0x01,
  GuidDefined = 0x02,
  Pe32 = 0x10,
  UserInterface = 0x15,
  FirmwareVolumeImage = 0x17,
  FreeformSubtypeGuid = 0x18,
  Raw = 0x19,
};

// The read operations allocate from the pool when *buffer is null.
struct FirmwareVolume2 {
  static constexpr Guid kGuid = "220E73B6-6BDB-4413-8405-B974B108619A"_guid;

  void* GetVolumeAttributes;
  void* SetVolumeAttributes;
  Status(EFIAPI* ReadFile)(FirmwareVolume2* self, const Guid* name, void** buffer, size_t* size,
                           uint8_t* file_type, uint32_t* attributes, uint32_t* authentication);
  Status(EFIAPI* ReadSection)(FirmwareVolume2* self, const Guid* name, SectionType type,
                              size_t instance, void** buffer, size_t* size,
                              uint32_t* authentication);
  void* WriteFile;
  Status(EFIAPI* GetNextFile)(FirmwareVolume2* self, void* key, uint8_t* file_type, Guid* name,
                              uint32_t* attributes, size_t* size);
  uint32_t key_size;
  Handle parent_handle;
  void* GetInfo;
  void* SetInfo;
};
static_assert(sizeof(FirmwareVolume2) == 80);

struct FirmwareVolumeBlock2 {
  static constexpr Guid kGuid = "8F644FA9-E850-4DB1-9CE2-0B44698E8DA4"_guid;

  void* GetAttributes;
  void* SetAttributes;
  Status(EFIAPI* GetPhysicalAddress)(FirmwareVolumeBlock2* self, PhysicalAddress* address);
  // `count` is the number of blocks of that size from `block` on.
  Status(EFIAPI* GetBlockSize)(FirmwareVolumeBlock2* self, uint64_t block, size_t* size,
                               size_t* count);
  void* Read;
  void* Write;
  void* EraseBlocks;
  Handle parent_handle;
};

}  // namespace efi
