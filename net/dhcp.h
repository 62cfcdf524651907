// A wired link by DHCP.
#pragma once

#include "net/link_config.h"

// Gets a lease, and leaves `config` alone without one.
Status Cable_Init(efi::Handle controller, CableIpConfig& config);
