// Publishing ACPI tables.
#pragma once

#include "platform/uefi/types.h"

namespace efi {

struct AcpiTableHeader {
  char signature[4];
  uint32_t length;
  uint8_t revision;
  uint8_t checksum;  // Makes the bytes of the whole table sum to zero.
  char oem_id[6];
  char oem_table_id[8];
  uint32_t oem_revision;
  char creator_id[4];
  uint32_t creator_revision;
};
static_assert(sizeof(AcpiTableHeader) == 36);

// The BGRT: where the boot logo is, so that the operating system can keep showing it.
struct BootGraphicsTable {
  static constexpr uint8_t kDisplayed = 1;

  AcpiTableHeader header;
  uint16_t version;
  uint8_t status;
  uint8_t image_type;  // 0 is BMP.
  uint64_t image_address;
  uint32_t image_x;
  uint32_t image_y;
};
static_assert(sizeof(BootGraphicsTable) == 56);

struct AcpiTable {
  static constexpr Guid kGuid = "FFE06BDD-6107-46A6-7BB2-5A9C7EC5275C"_guid;

  // The table is copied.
  Status(EFIAPI* InstallAcpiTable)(AcpiTable* self, const void* table, size_t size, size_t* key);
  Status(EFIAPI* UninstallAcpiTable)(AcpiTable* self, size_t key);
};

}  // namespace efi
