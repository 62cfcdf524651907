// The pictures of the firmware update and the profile screen, by their ids in setup's image set.
#pragma once

#include <cstdint>

enum class FlashArt : uint16_t {
  Title = 3072,
  Chip = 3073,
  Storage = 3074,
  File = 3075,
  Help = 3076,
  Internet = 3077,
  ViaStorage = 3080,
  ViaStorageActive = 3081,
  ViaInternet = 3082,
  ViaInternetActive = 3083,
  Dhcp = 3084,
  DhcpActive = 3085,
  Pppoe = 3086,
  PppoeActive = 3087,
  FixedIp = 3088,
  FixedIpActive = 3089,
  Download = 3090,
};
