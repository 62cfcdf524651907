// The legacy BIOS's table of boot devices, and what it tells about each of them.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/boot/legacy_order.h"
#include "platform/base/device_path.h"
#include "platform/uefi/legacy_bios.h"

// Null on a machine without one.
efi::LegacyBios* LocateLegacyBios();

// The device paths listed in "DisabledDevs": of the legacy devices that the user has disabled.
std::vector<DevicePath> ReadDisabledDevicePaths();

class BbsTable {
 public:
  // Nothing without a legacy BIOS.
  static std::optional<BbsTable> Get();

  std::span<efi::BbsEntry> Entries() const { return entries_; }
  // Whether the entry names a device of the table. A slot that the legacy BIOS ignores holds none.
  bool Has(uint16_t entry) const;
  // Whether a device that the table has now has this path.
  bool HasDeviceAt(const DevicePath& path) const;

  // These take an entry that the table has.
  efi::BbsEntry& Device(uint16_t entry) const { return entries_[LegacyGroup::BbsIndex(entry)]; }
  std::u16string DeviceName(uint16_t entry) const;
  // Whether the user has disabled the device, rather than one that had its index before.
  bool IsDeviceDisabled(uint16_t entry) const;

 private:
  bool IsSerialAta(size_t index) const;

  std::span<efi::HddInfo> channels_;
  std::span<efi::BbsEntry> entries_;
};
