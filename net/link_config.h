// The addresses of a link that is up: the station's, its mask and the routes through its gateways.
#pragma once

#include <vector>

#include "platform/uefi/network.h"

using efi::Ipv4Address;

struct CableIpConfig {
  struct Route {
    Ipv4Address subnet;
    Ipv4Address mask;
    Ipv4Address gateway;
  };

  Ipv4Address station{};
  Ipv4Address mask{};
  std::vector<Route> routes;
};
