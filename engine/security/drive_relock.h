// Makes password-protected drives lock again at the reset that follows. A drive that preserves its
// settings over a software reset would otherwise stay unlocked through it.
#pragma once

#include <optional>
#include <vector>

#include "platform/base/bytes.h"
#include "platform/protocols/ata_bus.h"

// What setup reads of one device record of the ATA bus driver.
struct AtaDeviceFacts {
  uint16_t sata_capabilities;
  uint16_t sata_features;
  uint16_t security_status;
  AtaListLink* next;
};

// Reads the facts from the bytes of a device record, up to the end of its link; nothing when there
// are too few bytes.
std::optional<AtaDeviceFacts> ReadAtaDevice(ByteView record);

struct AtaDrive {
  AtaDevice* device;
  AtaDeviceFacts facts;
};

// The drives on the bus's ring, in ring order and each once. The walk ends back at the head, at a
// null link, at a drive that it has met before, or after kMaxAtaDrives drives.
inline constexpr size_t kMaxAtaDrives = 1024;
std::vector<AtaDrive> ListAtaDrives(AtaBusProtocol& bus);

// For every drive of every ATA bus that is unlocked and would stay so over the reset.
void DisableSataSettingsPreservation();
