// SHA-256 (FIPS 180-4), which the machine's firmware does not offer to drivers.
#pragma once

#include <array>

#include "platform/base/bytes.h"

// It leaves no copy of `message` behind.
std::array<uint8_t, 32> Sha256(ByteView message);
