// What a driver below the IP stack needs to carry IPv4 over setup's PPPoE session.
#pragma once

#include <array>

#include "platform/uefi/guid.h"

using EthernetAddress = std::array<uint8_t, 6>;

struct ZelmPppoeData {
  static constexpr Guid kGuid = "A9ED37BF-4A20-469B-86C2-B90FB6F3F7F4"_guid;
  static constexpr uint16_t kSessionType = 0x8864;
  static constexpr uint8_t kVersionAndType = 0x11;
  static constexpr uint16_t kIpv4Protocol = 0x0021;

  uint8_t active = 0;
  EthernetAddress ClientAddress{};
  EthernetAddress ServerAddress{};
  uint8_t unused = 0;
  uint16_t ethernet_type = kSessionType;
  uint8_t version_and_type = kVersionAndType;
  uint8_t code = 0;
  uint16_t session_id = 0;  // Alone of these fields, in network byte order.
  uint16_t protocol = kIpv4Protocol;
};
static_assert(sizeof(ZelmPppoeData) == 22);
