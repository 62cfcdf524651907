// What each boot-flow condition makes the boot flow do.
#pragma once

#include "platform/uefi/types.h"

// Acts on the condition before the wait. Status::Unsupported forces setup, and Status::NotStarted
// skips the wait.
Status RunBootFlowRecord();

// Acts on the condition when no option has booted. Status::NotStarted asks for another round.
Status RunBootFlowFallback();

// Lets the platform check itself, and turn this boot into a request for setup.
void RunPlatformBootCheck();
