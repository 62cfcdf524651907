// The flash driver that travels inside every firmware image, and checks and writes that image.
#pragma once

#include "platform/uefi/types.h"

// The texts are ASCII and the driver's own. After Check they describe the image.
#pragma pack(push, 1)
struct FlashUpdateData {
  uint8_t reserved_0[25];
  const char* major_version;
  const char* minor_version;
  uint8_t reserved_41[8];
  const char* date;
  uint8_t reserved_57[4];
  uint32_t* options;
  const volatile uint32_t* progress;  // Counts down to 0 during Update.
  const char* model;
  const char* error;
};
#pragma pack(pop)
static_assert(offsetof(FlashUpdateData, date) == 49 && offsetof(FlashUpdateData, error) == 85);

struct FlashUpdateProtocol {
  static constexpr Guid kGuid = "87D4C966-0B3D-486B-8D53-E5D1C9D82E40"_guid;

  using Progress = void(EFIAPI*)();

  uint64_t reserved;
  FlashUpdateData* data;
  // Both return 0 on success.
  uint32_t(EFIAPI* Update)(const void* image, Progress progress, size_t mode);
  uint32_t(EFIAPI* Check)(const void* image, Progress progress, size_t mode);
};

// An image may start with this header.
#pragma pack(push, 1)
struct FirmwareCapsuleHeader {
  static constexpr Guid kGuid = "4A3CA68B-7723-48FB-803D-578CC1FEC44D"_guid;

  Guid guid;
  uint32_t header_size;
  uint32_t flags;
  uint32_t capsule_size;
  uint16_t image_offset;  // The standard capsule header ends before this field.
};
#pragma pack(pop)
static_assert(sizeof(FirmwareCapsuleHeader) == 30);
