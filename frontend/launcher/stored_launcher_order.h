// "FPLayoutOrder", the order of the launcher's buttons: their ids as u16, in display order.
#pragma once

#include <array>
#include <cstdint>

#include "platform/base/bytes.h"

inline constexpr size_t kLauncherButtonCount = 5;
using LauncherOrder = std::array<uint16_t, kLauncherButtonCount>;

// The stored order when it holds each button of `usual` once, and nothing else; else `usual`.
LauncherOrder ParseLauncherOrder(ByteView stored, const LauncherOrder& usual);
