// Start-up and shutdown of the setup engine.
#pragma once

#include "platform/uefi/types.h"

struct HookTable;

// Registers the strings, loads the setup data, installs the engine's protocols and starts to watch
// for the consoles. After a failure no protocol or event of the engine is left behind. The service
// tables must be known to the platform layer already, and `hooks` must outlive the engine.
Status EngineEntry(efi::Handle image, const HookTable& hooks);

// Releases what one setup run has built up: model, value cache, events. Returns `status`.
Status EngineShutdown(Status status);
