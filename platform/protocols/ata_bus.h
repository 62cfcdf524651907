// The platform's ATA bus driver, as far as setup uses it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/uefi/types.h"

struct AtaListLink {
  AtaListLink* next;
  AtaListLink* previous;
};

#pragma pack(push, 1)
// The named 16-bit fields are words 76, 78 and 128 of the drive's IDENTIFY data.
struct AtaDevice {
  uint8_t reserved_0[187];
  uint16_t sata_capabilities;
  uint16_t reserved_189;
  uint16_t sata_features;
  uint8_t reserved_193[98];
  uint16_t security_status;
  uint8_t reserved_293[627];
  AtaListLink link;
};
static_assert(offsetof(AtaDevice, sata_features) == 191 &&
              offsetof(AtaDevice, security_status) == 291 && offsetof(AtaDevice, link) == 920);

struct AtaCommand {
  uint8_t reserved_0[12];
  uint8_t features;
  uint8_t reserved_13;
  uint16_t count;
  uint8_t reserved_16[7];
  uint8_t command;
  uint8_t reserved_24[25];
};
static_assert(sizeof(AtaCommand) == 49 && offsetof(AtaCommand, command) == 23);
#pragma pack(pop)

struct AtaBusProtocol {
  static constexpr Guid kGuid = "B2FA4764-3B6E-43D3-91DF-87D15A3E5668"_guid;

  uint8_t reserved_0[88];
  AtaListLink devices;  // The head of a ring through the devices' links.
  uint8_t reserved_104[72];
  Status(EFIAPI* ExecuteNonDataCommand)(AtaDevice* device, AtaCommand* command);
};
static_assert(offsetof(AtaBusProtocol, ExecuteNonDataCommand) == 176);
