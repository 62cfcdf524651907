#include "engine/boot/bbs_table.h"

#include <algorithm>
#include <utility>

#include "engine/boot/boot_options.h"
#include "engine/boot/drive_names.h"
#include "engine/strings/device_path_text.h"
#include "engine/strings/hii_strings.h"
#include "platform/base/format.h"
#include "platform/base/protocols.h"
#include "platform/base/text.h"
#include "platform/base/variables.h"
#include "platform/hardware/hardware.h"
#include "platform/uefi/storage.h"

namespace {

constexpr size_t kMaxNameLength = 50;
constexpr char16_t kUnknown[] = u"Unknown";

std::optional<std::u16string> ReadDescription(const efi::BbsEntry& device) {
  const uint64_t address = device.description_segment * 16 + device.description_offset;
  if (address == 0) return std::nullopt;
  std::u16string text;
  while (text.size() < kMaxNameLength) {
    const auto character = ReadMmio<uint8_t>(address + text.size());
    if (character == 0) break;
    text += character;
  }
  return text;
}

std::u16string TypeName(efi::BbsDeviceType type) {
  using enum efi::BbsDeviceType;
  constexpr std::pair<efi::BbsDeviceType, StringId> kNames[] = {
      {Floppy, StringId::LegacyFloppy},
      {HardDisk, StringId::LegacyHardDisk},
      {CdRom, StringId::LegacyCdRom},
      {Usb, StringId::LegacyUsb},
      {EmbeddedNetwork, StringId::LegacyNetwork},
      {Bev, StringId::LegacyBev},
  };
  for (const auto& [known, name] : kNames) {
    if (known == type) return EngineString(name);
  }
  return kUnknown;
}

// A disk behind an option ROM has no handle in the table, but its Block I/O names its address.
std::optional<DevicePath> FindDiskPath(const efi::BbsEntry& device) {
  if (auto path = DevicePath::OfHandle(device.handle)) return path;
  if (device.type == efi::BbsDeviceType::CdRom) return std::nullopt;
  for (const efi::Handle handle : LocateHandles(efi::BlockIo::kGuid)) {
    auto path = DevicePath::OfHandle(handle);
    const auto node = path ? path->Find(efi::NodeKind::LegacyDisk) : std::nullopt;
    if (node && node->Field<uint8_t>(0) == device.bus && node->Field<uint8_t>(1) == device.device &&
        node->Field<uint8_t>(2) == device.function &&
        node->Field<uint64_t>(3) == device.drive_number) {
      return path;
    }
  }
  return std::nullopt;
}

}  // namespace

efi::LegacyBios* LocateLegacyBios() {
  return LocateProtocol<efi::LegacyBios>();
}

std::optional<BbsTable> BbsTable::Get() {
  efi::LegacyBios* bios = LocateLegacyBios();
  uint16_t channel_count = 0;
  uint16_t entry_count = 0;
  efi::HddInfo* channels = nullptr;
  efi::BbsEntry* entries = nullptr;
  if (!bios || IsError(bios->GetBbsInfo(bios, &channel_count, &channels, &entry_count, &entries))) {
    return std::nullopt;
  }
  BbsTable table;
  if (channels) table.channels_ = {channels, channel_count};
  if (entries) table.entries_ = {entries, entry_count};
  return table;
}

bool BbsTable::Has(uint16_t entry) const {
  const size_t index = LegacyGroup::BbsIndex(entry);
  return index < entries_.size() && entries_[index].priority != efi::BbsEntry::kIgnore;
}

bool BbsTable::HasDeviceAt(const DevicePath& path) const {
  for (size_t index = 0; index < entries_.size(); ++index) {
    if (Has(index) && DevicePath::OfHandle(entries_[index].handle) == path) return true;
  }
  return false;
}

// The table starts with the floppy drive; two drives for each channel follow.
bool BbsTable::IsSerialAta(size_t index) const {
  constexpr size_t kCapabilitiesOffset = 76 * sizeof(uint16_t);
  constexpr uint16_t kNotReported = 0xFFFF;
  constexpr uint16_t kSataSpeeds = 0x0006;
  if (index == 0 || (index - 1) / 2 >= channels_.size()) return false;
  const auto& identify = channels_[(index - 1) / 2].identify[(index - 1) % 2];
  const uint16_t capabilities = *LoadAt<uint16_t>(identify, kCapabilitiesOffset);
  return capabilities != kNotReported && (capabilities & kSataSpeeds);
}

std::u16string BbsTable::DeviceName(uint16_t entry) const {
  const efi::BbsEntry& device = Device(entry);
  std::optional<std::u16string> name = ReadDescription(device);
  if (!name) {
    const DevicePath path = DevicePath::OfHandle(device.handle).value_or(DevicePath());
    const auto place = DescribeDevicePath(path, IsSerialAta(LegacyGroup::BbsIndex(entry)));
    name = Format(u"%s %s", place.value_or(kUnknown), TypeName(device.type));
  }
  const auto disk = FindDiskPath(device);
  if (const auto size = disk ? GetDiskSizeSuffix(*disk) : std::nullopt) {
    name = Format(u"%s %s ", WithoutTrailingBlanks(*name), *size);
  }
  return name->substr(0, kMaxNameLength);
}

bool BbsTable::IsDeviceDisabled(uint16_t entry) const {
  const auto path = DevicePath::OfHandle(Device(entry).handle);
  return !path || std::ranges::count(ReadDisabledDevicePaths(), *path) > 0;
}

std::vector<DevicePath> ReadDisabledDevicePaths() {
  const Bytes list = ReadVariableCopy(kDisabledDevsName, kBootManagerGuid).value_or(Bytes());
  std::vector<DevicePath> paths;
  ByteView rest = list;
  while (auto path = DevicePath::Parse(rest)) {
    rest = rest.subspan(path->View().size());
    paths.push_back(std::move(*path));
  }
  return paths;
}
