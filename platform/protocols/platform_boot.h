// The protocols through which a platform takes part in a boot.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/uefi/types.h"

// Performs the boot itself when the boot-flow condition says so.
struct PlatformBootProtocol {
  static constexpr Guid kGuid = "30CB7768-ECDE-445A-BAAC-665445095522"_guid;

  Status(EFIAPI* Boot)();
};

struct BootNotificationProtocol {
  static constexpr Guid kGuid = "A33319B5-8EE1-45E0-8C9F-809F5B0902CC"_guid;

  void(EFIAPI* BeforeBoot)();
  void(EFIAPI* AfterBoot)();
};

// Asks for one particular loader to run ahead of the boot option.
struct OsLoaderRequestProtocol {
  static constexpr Guid kGuid = "473A2909-ED0E-4A61-8792-DC3383C8C01A"_guid;

  struct Request {
    uint8_t requested;
    char16_t folder[99];  // Below \EFI.
  };
  static_assert(sizeof(Request) == 200 && offsetof(Request, folder) == 2);

  void* reserved;
  void(EFIAPI* OnSetupEntered)();
  bool(EFIAPI* IsRequestAllowed)();
  void(EFIAPI* GetRequest)(Request* request);
};

// Copies tables into the memory below 1 MiB, where old loaders look for them.
struct LegacyRegionProtocol {
  static constexpr Guid kGuid = "01FA319E-C36C-4F19-9D9D-D0290DBEE928"_guid;

  struct Copy {
    uint64_t address = 0;
    uint64_t size = 0;
  };

  void* reserved;
  // `result` is optional.
  Status(EFIAPI* CopyToRegion)(const void* data, size_t alignment, size_t size, Copy* result);
};

// Installed without an interface while an entry of the boot menu boots.
inline constexpr Guid kBootMenuBootMarker = "C8AC3A9A-3AEA-4526-A2A3-B57E7F68C37E"_guid;
