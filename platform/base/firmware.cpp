#include "platform/base/firmware.h"

#include <span>

namespace {

struct AttachedFirmware {
  efi::Handle image = nullptr;
  efi::SystemTable* system_table = nullptr;
} attached;

}  // namespace

void AttachFirmware(efi::Handle image, efi::SystemTable* system_table) {
  attached = {image, system_table};
}

efi::Handle ImageHandle() {
  return attached.image;
}

efi::SystemTable& SystemTable() {
  return *attached.system_table;
}

void* FindConfigurationTable(const Guid& guid) {
  const efi::SystemTable& system = SystemTable();
  for (const auto& entry :
       std::span(system.configuration_tables, system.configuration_table_count)) {
    if (entry.guid == guid) return entry.table;
  }
  return nullptr;
}

void UpdateTableCrc(efi::TableHeader& table) {
  uint32_t crc = 0;
  table.crc32 = 0;
  BootServices().CalculateCrc32(&table, table.header_size, &crc);
  table.crc32 = crc;
}
