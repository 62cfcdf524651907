// The system table that every image receives at its entry.
#pragma once

#include "platform/uefi/boot_services.h"
#include "platform/uefi/console.h"
#include "platform/uefi/runtime_services.h"

namespace efi {

inline constexpr Guid kHobListGuid = "7739F24C-93D7-11D4-9A3A-0090273FC14D"_guid;
inline constexpr Guid kAcpi10TableGuid = "EB9D2D30-2D88-11D3-9A16-0090273FC14D"_guid;
inline constexpr Guid kAcpi20TableGuid = "8868E871-E4F1-11D3-BC22-0080C73C8881"_guid;

struct ConfigurationTable {
  Guid guid;
  void* table;
};

struct SystemTable {
  TableHeader header;
  const char16_t* firmware_vendor;
  uint32_t firmware_revision;
  Handle console_in_handle;
  SimpleTextInput* console_in;
  Handle console_out_handle;
  SimpleTextOutput* console_out;
  Handle standard_error_handle;
  SimpleTextOutput* standard_error;
  RuntimeServices* runtime_services;
  BootServices* boot_services;
  size_t configuration_table_count;
  ConfigurationTable* configuration_tables;
};
static_assert(sizeof(SystemTable) == 120);

}  // namespace efi
