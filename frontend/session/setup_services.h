// Seam: defined by frontend/setup.
// The front end's side of the setup-services protocol.
#pragma once

#include <string_view>

#include "platform/base/bytes.h"
#include "platform/uefi/guid.h"

// A member of the setup-start hook. Installs the protocol once, and announces it at every entry,
// with a debug message of how much of the heap is in use: small blocks that are given back are
// kept for reuse, so the firmware's count of pages cannot tell.
void InstallSetupServices();

// The variable's bytes in the current value cache, to read or write; empty when there is no such
// variable or setup has not been entered. They go stale at any save, discard or growth.
MutableByteView FindVariableByName(std::u16string_view name, const Guid& guid);
