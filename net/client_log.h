// What the network clients write to the debug log besides their own messages.
#pragma once

#include <string>
#include <string_view>

#include "net/link_config.h"
#include "platform/base/debug.h"

// Logs a failure with `format`, which takes the status.
bool Failed(Status status, std::string_view format);

std::string AddressText(const Ipv4Address& address);
