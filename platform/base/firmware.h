// This image's handle and the firmware's service tables.
#pragma once

#include "platform/uefi/system_table.h"

// The image entry calls this before anything else.
void AttachFirmware(efi::Handle image, efi::SystemTable* system_table);

efi::Handle ImageHandle();
efi::SystemTable& SystemTable();
inline efi::BootServices& BootServices() {
  return *SystemTable().boot_services;
}
inline efi::RuntimeServices& RuntimeServices() {
  return *SystemTable().runtime_services;
}

// Null when the system table lists no such table.
void* FindConfigurationTable(const Guid& guid);

// To be called on a service table after changing one of its fields.
void UpdateTableCrc(efi::TableHeader& table);
