#include "engine/security/drive_relock.h"

#include <algorithm>

#include "platform/base/byte_reader.h"
#include "platform/base/protocols.h"

namespace {

static_assert(offsetof(AtaDevice, link) + sizeof(AtaListLink) == sizeof(AtaDevice),
              "a device record ends with its link");

AtaDevice* DeviceOf(AtaListLink* link) {
  return reinterpret_cast<AtaDevice*>(reinterpret_cast<uint8_t*>(link + 1) - sizeof(AtaDevice));
}

bool StaysUnlockedOverReset(const AtaDeviceFacts& drive) {
  constexpr uint16_t kNotSata = 0xFFFF;
  constexpr uint16_t kPreservesSettings = 0x40;
  constexpr uint16_t kSecurityEnabled = 0x02;
  constexpr uint16_t kLocked = 0x04;
  const bool preserves =
      drive.sata_capabilities != kNotSata && (drive.sata_features & kPreservesSettings) != 0;
  const bool unlocked = (drive.security_status & (kSecurityEnabled | kLocked)) == kSecurityEnabled;
  return preserves && unlocked;
}

void DisableSettingsPreservation(AtaBusProtocol& bus) {
  constexpr uint8_t kSetFeatures = 0xEF;
  constexpr uint8_t kDisableSataFeature = 0x90;
  constexpr uint16_t kSettingsPreservation = 6;
  for (const AtaDrive& drive : ListAtaDrives(bus)) {
    if (!StaysUnlockedOverReset(drive.facts)) continue;
    AtaCommand command{};
    command.command = kSetFeatures;
    command.features = kDisableSataFeature;
    command.count = kSettingsPreservation;
    bus.ExecuteNonDataCommand(drive.device, &command);
  }
}

}  // namespace

std::optional<AtaDeviceFacts> ReadAtaDevice(ByteView record) {
  ByteReader reader(record);
  AtaDeviceFacts facts{};
  reader.Seek(offsetof(AtaDevice, sata_capabilities));
  facts.sata_capabilities = reader.U16();
  reader.Seek(offsetof(AtaDevice, sata_features));
  facts.sata_features = reader.U16();
  reader.Seek(offsetof(AtaDevice, security_status));
  facts.security_status = reader.U16();
  reader.Seek(offsetof(AtaDevice, link) + offsetof(AtaListLink, next));
  facts.next = reader.Read<AtaListLink*>();
  reader.Seek(sizeof(AtaDevice));
  if (!reader.Ok()) return std::nullopt;
  return facts;
}

std::vector<AtaDrive> ListAtaDrives(AtaBusProtocol& bus) {
  std::vector<AtaDrive> drives;
  AtaListLink* link = bus.devices.next;
  while (link && link != &bus.devices && drives.size() < kMaxAtaDrives) {
    AtaDevice* device = DeviceOf(link);
    if (std::ranges::find(drives, device, &AtaDrive::device) != drives.end()) break;
    const auto facts = ReadAtaDevice(BytesOf(*device));
    if (!facts) break;
    drives.push_back({device, *facts});
    link = facts->next;
  }
  return drives;
}

void DisableSataSettingsPreservation() {
  for (const efi::Handle handle : LocateHandles(AtaBusProtocol::kGuid)) {
    if (auto* bus = HandleProtocol<AtaBusProtocol>(handle)) DisableSettingsPreservation(*bus);
  }
}
