// The font that is linked into the driver; the build generates its definition.
#pragma once

#include <cstdint>
#include <span>

std::span<const uint8_t> BuiltInFont();
