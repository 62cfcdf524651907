// What the network clients put into the packets that they build themselves.
#pragma once

#include <cstdint>

#include "platform/base/bytes.h"

// A number from the clock, for the identifiers of queries and links.
uint32_t NET_GenerateId();

void AppendBigU16(Bytes& out, size_t value);
