// The Compatibility Support Module, which boots operating systems that expect a BIOS.
#pragma once

#include "platform/uefi/device_path.h"

namespace efi {

enum class BbsDeviceType : uint16_t {
  Floppy = 1,
  HardDisk = 2,
  CdRom = 3,
  Usb = 5,
  EmbeddedNetwork = 6,
  Bev = 0x80,
};

// One legacy boot device.
struct [[gnu::packed]] BbsEntry {
  // Lower values are ranks, with 0 booting first.
  static constexpr uint16_t kDoNotBoot = 0xFFFC;
  static constexpr uint16_t kLowestPriority = 0xFFFD;
  static constexpr uint16_t kUnprioritized = 0xFFFE;
  static constexpr uint16_t kIgnore = 0xFFFF;

  uint16_t priority;
  uint32_t bus;
  uint32_t device;
  uint32_t function;
  uint8_t class_and_manufacturer[6];
  BbsDeviceType type;
  uint8_t status_and_boot_handler[6];
  uint16_t description_offset;  // A real-mode pointer to ASCII text.
  uint16_t description_segment;
  uint8_t interrupt_handlers[20];
  uint8_t drive_number;
  uint8_t disk_handlers[8];
  Handle handle;  // The platform keeps the device's handle in the vendor fields.
};
static_assert(sizeof(BbsEntry) == 69 && offsetof(BbsEntry, type) == 20 &&
              offsetof(BbsEntry, description_offset) == 28 &&
              offsetof(BbsEntry, drive_number) == 52 && offsetof(BbsEntry, handle) == 61);

// One IDE channel.
struct HddInfo {
  uint8_t controller[21];
  uint8_t identify[2][512];
};
static_assert(sizeof(HddInfo) == 1045);

struct LegacyBios {
  static constexpr Guid kGuid = "DB9A1E3D-45CB-4ABB-853B-E5387FDB2E2D"_guid;

  void* real_mode_and_rom_operations[4];
  Status(EFIAPI* LegacyBoot)(LegacyBios* self, const DevicePathNode* option, uint32_t data_size,
                             const void* data);
  void* UpdateKeyboardLedStatus;
  // The tables stay the module's; the caller sets the priorities in place.
  Status(EFIAPI* GetBbsInfo)(LegacyBios* self, uint16_t* channel_count, HddInfo** channels,
                             uint16_t* entry_count, BbsEntry** entries);
};

}  // namespace efi
