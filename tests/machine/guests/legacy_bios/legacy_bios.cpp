// Stands in for a Compatibility Support Module with five legacy devices: devices 1 and 2 are hard
// disks on USB ports 1 and 2, and the slots of devices 3 and 4 are ignored, as when those devices
// are not there for this boot. A legacy boot logs each device's priority and fails.

#include <array>

#include "platform/base/debug.h"
#include "platform/base/device_path.h"
#include "platform/base/pool.h"
#include "platform/base/protocols.h"
#include "platform/runtime/image_main.h"
#include "platform/uefi/legacy_bios.h"

namespace {

constexpr size_t kDeviceCount = 5;

struct Devices {
  std::array<efi::BbsEntry, kDeviceCount> table{};
  efi::HddInfo channel{};
} devices;

Status EFIAPI LegacyBoot(efi::LegacyBios*, const efi::DevicePathNode*, uint32_t, const void*) {
  for (size_t index = 0; index < devices.table.size(); ++index)
    DebugPrint("legacy: device %d priority %x\n", index, uint16_t{devices.table[index].priority});
  return Status::Unsupported;
}

Status EFIAPI GetBbsInfo(efi::LegacyBios*, uint16_t* channel_count, efi::HddInfo** channels,
                         uint16_t* entry_count, efi::BbsEntry** entries) {
  *channel_count = 1;
  *channels = &devices.channel;
  *entry_count = devices.table.size();
  *entries = devices.table.data();
  return Status::Success;
}

constexpr efi::LegacyBios kLegacyBios{{}, LegacyBoot, nullptr, GetBbsInfo};

}  // namespace

Status ImageMain(efi::Handle) {
  for (uint8_t index = 0; index < kDeviceCount; ++index) {
    efi::BbsEntry& device = devices.table[index];
    device.type = efi::BbsDeviceType::HardDisk;
    device.priority = index < 3 ? index : efi::BbsEntry::kIgnore;
    if (index == 0) continue;
    // Kept for the life of the boot, as the device's own would be.
    const DevicePath path = DevicePath().Append(efi::NodeKind::Usb, Bytes{index, 0});
    const auto* bytes = CopyToPool(path.View());
    device.handle = nullptr;
    const Status status = InstallProtocol(device.handle, efi::DevicePathNode::kGuid, bytes);
    if (IsError(status)) return status;
  }
  efi::Handle handle = nullptr;
  return InstallProtocol(handle, kLegacyBios);
}
