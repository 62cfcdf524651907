// Seam: defined by engine/startup.
// The dispatchers of the two POST hooks, whose defaults (the password check and the hot keys)
// belong to higher layers than most of their callers.
#pragma once

#include "engine/base/hooks.h"

// True when any member has shown a prompt.
bool RunPostPasswordHook();
void RunPostKeyCheckHook();
