// The protocols by which a driver binds to controllers and names itself and them.
#pragma once

#include "platform/uefi/device_path.h"

namespace efi {

struct DriverBinding {
  static constexpr Guid kGuid = "18A031AB-B443-4D1A-A5C0-0C09261E9F71"_guid;

  Status(EFIAPI* Supported)(DriverBinding* self, Handle controller,
                            const DevicePathNode* remaining);
  Status(EFIAPI* Start)(DriverBinding* self, Handle controller, const DevicePathNode* remaining);
  Status(EFIAPI* Stop)(DriverBinding* self, Handle controller, size_t child_count,
                       Handle* children);
  uint32_t version;
  Handle image_handle;
  Handle driver_binding_handle;
};

// The names stay the driver's own.
struct ComponentName2 {
  static constexpr Guid kGuid = "6A7A5CFF-E8D9-4F70-BADA-75AB3025CE14"_guid;
  // The first version has the same table, with three-letter language codes.
  static constexpr Guid kVersion1Guid = "107A772C-D5E1-11D4-9A46-0090273FC14D"_guid;

  Status(EFIAPI* GetDriverName)(ComponentName2* self, const char* language, const char16_t** name);
  Status(EFIAPI* GetControllerName)(ComponentName2* self, Handle controller, Handle child,
                                    const char* language, const char16_t** name);
  const char* supported_languages;
};

}  // namespace efi
