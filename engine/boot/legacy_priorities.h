// Ranking the devices in the legacy BIOS's table, which is what decides the device that it boots.
#pragma once

#include <cstdint>
#include <span>

#include "engine/boot/boot_options.h"

// Ranks the devices of the legacy options in `order`; without an order, just those of `option`.
Status PrepareLegacyBoot(const BootOption& option, std::span<const uint16_t> order);

// Ranks one of the option's devices first, and all others behind it as "BootOrder" has them.
Status PrioritizeLegacyDevice(const BootOption& option, size_t position);
