// MD5, which CHAP prescribes.
#pragma once

#include <array>

#include "platform/base/bytes.h"

std::array<uint8_t, 16> MD5_Digest(ByteView data);
