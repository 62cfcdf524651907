// The platform's facts about its firmware build.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/uefi/types.h"

struct FirmwareVersionProtocol {
  static constexpr Guid kGuid = "17843A87-5EC9-4AD4-BE5E-E9EEEA706525"_guid;
  // Major and minor version, build and year, as in "2.17.1246.2019".
  static constexpr uint32_t kVersionItem = 18;

  void* reserved[3];
  // The text stays the platform's.
  Status(EFIAPI* GetText)(FirmwareVersionProtocol* self, uint32_t item, const char** text);
};
static_assert(offsetof(FirmwareVersionProtocol, GetText) == 24);
