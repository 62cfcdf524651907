#include "engine/post/boot_logo_table.h"

#include <numeric>

#include "engine/post/logo_screen_state.h"
#include "platform/base/protocols.h"

namespace {

constexpr efi::AcpiTableHeader kHeader{
    .signature = {'B', 'G', 'R', 'T'},
    .length = sizeof(efi::BootGraphicsTable),
    .revision = 1,
    .checksum = 0,
    .oem_id = {'K', 'O', 'R', 'V', 'E', 'N'},
    .oem_table_id = "O R U ",
    .oem_revision = 0x01072009,
    .creator_id = {'O', 'R', 'U', ' '},
    .creator_revision = 0x00010013,
};

void UpdateChecksum(efi::BootGraphicsTable& table) {
  const ByteView bytes = BytesOf(table);
  table.header.checksum -= std::accumulate(bytes.begin(), bytes.end(), 0);
}

efi::BootGraphicsTable BuildBgrtTable(const void* image, uint32_t x, uint32_t y) {
  efi::BootGraphicsTable table{
      .header = kHeader,
      .version = 1,
      .status = efi::BootGraphicsTable::kDisplayed,
      .image_type = 0,
      .image_address = reinterpret_cast<uintptr_t>(image),
      .image_x = x,
      .image_y = y,
  };
  UpdateChecksum(table);
  return table;
}

bool Publish(PublishedLogo& logo) {
  auto* acpi = LocateProtocol<efi::AcpiTable>();
  return acpi && !IsError(acpi->InstallAcpiTable(acpi, logo.table, sizeof(*logo.table), &logo.key));
}

bool Withdraw(PublishedLogo& logo) {
  auto* acpi = LocateProtocol<efi::AcpiTable>();
  return acpi && !IsError(acpi->UninstallAcpiTable(acpi, logo.key));
}

}  // namespace

void InstallBgrt(PoolBuffer image, uint32_t x, uint32_t y) {
  RemoveBootGraphicsTable();
  PublishedLogo& logo = LogoScreen().published;
  if (logo.table) return;
  logo.storage = BuildBgrtTable(image.data(), x, y);
  logo.table = &logo.storage;
  logo.image = std::move(image);
  if (!Publish(logo)) logo = {};
}

void ClearBgrtDisplayed() {
  PublishedLogo& logo = LogoScreen().published;
  if (!logo.table || logo.table->status == 0) return;
  logo.table->status = 0;
  UpdateChecksum(*logo.table);
  if (Withdraw(logo) && !Publish(logo)) logo = {};
}

void RemoveBootGraphicsTable() {
  PublishedLogo& logo = LogoScreen().published;
  if (logo.table && Withdraw(logo)) logo = {};
}
