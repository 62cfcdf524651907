#include "engine/boot/drive_names.h"

#include <algorithm>
#include <utility>

#include "engine/boot/boot_devices.h"
#include "engine/boot/boot_options.h"
#include "platform/base/format.h"
#include "platform/base/protocols.h"
#include "platform/base/text.h"
#include "platform/hardware/sata_pins.h"
#include "platform/uefi/driver_model.h"
#include "platform/uefi/file_system.h"
#include "platform/uefi/pci.h"
#include "platform/uefi/storage.h"

namespace {

using efi::NodeKind;

constexpr size_t kMaxDriveName = 99;

struct SataController {
  uint8_t device;
  uint8_t function;
  uint32_t id;  // Device id above vendor id.
};

uint32_t ReadControllerId(const DevicePath& disk) {
  const auto controller = LocateDevice(efi::PciIo::kGuid, disk);
  auto* pci = controller ? HandleProtocol<efi::PciIo>(controller->handle) : nullptr;
  uint32_t id = 0;
  if (pci) pci->ReadConfig(pci, efi::PciWidth::U32, 0, 1, &id);
  return id;
}

bool IsChipsetController(const SataController& controller) {
  constexpr uint32_t kIds[] = {0x43B51022, 0x43B61022, 0x43B71022, 0x43B81022, 0x43C81022};
  return controller.device == 0 && controller.function == 1 &&
         std::ranges::count(kIds, controller.id);
}

std::optional<M2Wiring> ProcessorControllerWiring(const SataController& controller) {
  constexpr uint8_t kIntegratedDevice = 0x11;
  constexpr uint16_t kDeviceIds[] = {0x7901, 0x7904};
  if (controller.device == kIntegratedDevice && controller.function == 0) {
    return M2Wiring{kIntegratedSataPin, 1};
  }
  if (controller.device != 0 || !std::ranges::count(kDeviceIds, controller.id >> 16)) return {};
  if (controller.function == 2) return M2Wiring{kBridgedSataPin, 3};
  if (controller.function == 0) return M2Wiring{kBridgedSataPin, 1};
  return std::nullopt;
}

uint16_t SataPort(const SataController& controller, uint32_t channel) {
  if (IsChipsetController(controller)) return ChipsetSataPort(channel);
  const auto wiring = ProcessorControllerWiring(controller);
  return wiring ? ProcessorSataPort(*wiring, channel) : kUnknownPort;
}

const efi::BlockIoMedia* MediaOf(efi::Handle handle) {
  const auto* disk = HandleProtocol<efi::BlockIo>(handle);
  return disk ? disk->media : nullptr;
}

// The handles with that protocol that lie on the way to `handle`, nearest first.
std::vector<efi::Handle> Ancestors(efi::Handle handle, const Guid& protocol) {
  const DevicePath path = DevicePath::OfHandle(handle).value_or(DevicePath());
  std::vector<efi::Handle> ancestors;
  for (size_t length = path.Nodes().size(); length > 1; --length) {
    const auto ancestor = LocateDevice(protocol, path.First(length - 1));
    if (!ancestor) break;
    ancestors.push_back(ancestor->handle);
  }
  return ancestors;
}

std::optional<std::u16string> AskDriverForName(efi::Handle driver, efi::Handle controller,
                                               efi::Handle child) {
  using Names = efi::ComponentName2;
  constexpr std::pair<Guid, const char*> kAttempts[] = {
      {Names::kGuid, "en-US"}, {Names::kGuid, "en"}, {Names::kVersion1Guid, "eng"}};
  for (const auto& [protocol, language] : kAttempts) {
    auto* names = HandleProtocol<Names>(driver, protocol);
    const char16_t* name = nullptr;
    if (names && !IsError(names->GetControllerName(names, controller, child, language, &name))) {
      return std::u16string(TextOrEmpty(name));
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::u16string> GetDiskSizeSuffix(const DevicePath& path) {
  constexpr NodeKind kDiskNodes[] = {NodeKind::Atapi, NodeKind::Usb, NodeKind::Sata,
                                     NodeKind::NvmeNamespace, NodeKind::LegacyDisk};
  constexpr uint32_t kUnknownBlockSize = 0xFFFF;
  constexpr unsigned kMegabyteShift = 20;
  if (std::ranges::none_of(kDiskNodes,
                           [&](NodeKind kind) { return path.Find(kind).has_value(); })) {
    return std::nullopt;
  }
  const auto device = LocateDevice(efi::BlockIo::kGuid, path);
  const auto* media = device ? MediaOf(GetWholeDiskHandle(device->handle)) : nullptr;
  if (!media || !media->media_present || media->block_size == kUnknownBlockSize) return {};
  return Format(u" (%dMB) ", (media->last_block + 1) * media->block_size >> kMegabyteShift);
}

void DecorateHardDiskOptionNames() {
  for (BootOption& option : LoadOptions().boot.options) {
    if (!option.device_path.Leading(NodeKind::HardDrive)) continue;
    if (auto name = DecorateDriveOptionName(option.device_path, option.description)) {
      option.description = std::move(*name);
    }
  }
}

std::optional<std::u16string> DecorateDriveOptionName(const DevicePath& path,
                                                      const std::u16string& name) {
  const auto full_path = ExpandHardDrivePath(path);
  if (!full_path || !LocateDevice(efi::SimpleFileSystem::kGuid, *full_path)) {
    return Format(u"%s (Drive not present)", name);
  }
  const auto partition = LocateDevice(efi::BlockIo::kGuid, *full_path);
  if (!partition) return std::nullopt;
  const efi::Handle disk = GetWholeDiskHandle(partition->handle);
  if (disk == partition->handle) return std::nullopt;

  const std::u16string model = GetDriveName(disk);
  const uint16_t port = GetDrivePortNumber(disk);
  if (port == kUnknownPort) return model.empty() ? name : Format(u"%s (%s)", name, model);
  if (port == kM2Port) return Format(u"%s (M.2: %s)", name, model);
  return Format(u"%s (SATA6G_%d: %s)", name, port + 1, model);
}

efi::Handle GetWholeDiskHandle(efi::Handle handle) {
  const auto* media = MediaOf(handle);
  if (!media || !media->logical_partition) return handle;
  for (const efi::Handle ancestor : Ancestors(handle, efi::BlockIo::kGuid)) {
    media = MediaOf(ancestor);
    if (media && !media->logical_partition) return ancestor;
  }
  return handle;
}

std::u16string GetDriveName(efi::Handle handle) {
  const efi::Handle disk = GetWholeDiskHandle(handle);
  ControllerName found = LookupControllerName(disk);
  // Otherwise it is the driver of the bus that names the drive.
  for (const efi::Handle parent : Ancestors(disk, efi::DevicePathNode::kGuid)) {
    if (found.name || found.child_found) break;
    found = LookupControllerName(parent, disk);
  }
  return WithoutTrailingBlanks(found.name.value_or(u"").substr(0, kMaxDriveName));
}

uint16_t GetDrivePortNumber(efi::Handle disk) {
  constexpr uint8_t kSecondIdeFunction = 5;
  const auto path = DevicePath::OfHandle(disk);
  auto* info = HandleProtocol<efi::DiskInfo>(disk);
  uint32_t channel = 0;
  uint32_t drive = 0;
  if (!path || !info || IsError(info->WhichIde(info, &channel, &drive))) return kUnknownPort;

  std::optional<SataController> controller;
  for (const DevicePath::Node& node : path->Nodes()) {
    if (node.kind == NodeKind::Pci)
      controller = {node.Field<uint8_t>(1), node.Field<uint8_t>(0), 0};
  }
  const auto link = path->FindLast(efi::NodeType::Messaging);
  if (!controller || !link || link->kind == NodeKind::NvmeNamespace) return kUnknownPort;
  if (link->kind == NodeKind::Atapi) {
    const uint64_t position =
        uint64_t{drive} + (controller->function == kSecondIdeFunction ? 2 : 0);
    return IdePort(channel + 2 * position);
  }
  controller->id = ReadControllerId(*path);
  return SataPort(*controller, channel);
}

ControllerName LookupControllerName(efi::Handle controller, efi::Handle child) {
  ControllerName result;
  const uint32_t relation = child ? efi::kOpenByChildController : efi::kOpenByDriver;
  for (const Guid& protocol : ProtocolsOn(controller)) {
    // Its users are the partition and file-system drivers, which know nothing of the drive.
    if (protocol == efi::DiskIo::kGuid) continue;
    for (const auto& user : ProtocolUsers(controller, protocol)) {
      if (!(user.attributes & relation) || (child && user.controller_handle != child)) continue;
      result.child_found = child != nullptr;
      result.name = AskDriverForName(user.agent_handle, controller, child);
      if (result.name) return result;
    }
  }
  return result;
}
