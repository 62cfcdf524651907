// What each boot-flow condition makes the boot flow do.
#pragma once

#include <cstdint>

// What the condition asks of the wait for a hot key.
enum class BootFlowVerdict : uint8_t {
  Wait,        // The timeout runs as usual.
  SkipWait,    // No key is waited for.
  ForceSetup,  // Setup follows and comes back each time it is left; a timed wait becomes endless.
};

// What the condition asks when no option has booted.
enum class FallbackVerdict : uint8_t {
  NoCondition,  // The condition has no record; the flow goes on as it would without one.
  KeepTrying,   // Stay: the setup page that the condition asked for, or another round.
  EnterSetup,
};

// Acts on the condition before the wait.
BootFlowVerdict RunBootFlowRecord();

// Acts on the condition when no option has booted.
FallbackVerdict RunBootFlowFallback();

// Lets the platform check itself, and turn this boot into a request for setup.
void RunPlatformBootCheck();
