// Where the online update looks for new firmware.
#pragma once

#include <string_view>

#include "platform/uefi/network.h"

struct UpdateServerSettings {
  std::string_view private_host;
  std::string_view public_host;
  // Asked when the link names no resolver, or that one is silent.
  efi::Ipv4Address resolver;
  std::string_view model_path;
};

// Reserved names and a private address: a product puts its own here.
inline constexpr UpdateServerSettings kUpdateServer{
    .private_host = "preview.board.test",
    .public_host = "update.board.test",
    .resolver = {10, 0, 2, 3},
    .model_path = "TALON-K300M-FIELDS-ZQ",
};
