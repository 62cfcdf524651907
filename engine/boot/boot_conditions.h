// What each boot-flow condition makes the boot flow do.
#pragma once

#include <cstdint>

// What the condition asks of the wait for a hot key.
enum class BootFlowVerdict : uint8_t {
  Wait,        // The timeout runs as usual.
  SkipWait,    // No key is waited for.
  ForceSetup,  // Setup follows, however the wait ends, and is entered again until it fails.
};

// What the condition asks when no option has booted.
enum class FallbackVerdict : uint8_t {
  NoCondition,  // The condition has no record; the flow goes on as it would without one.
  KeepTrying,   // Stay and try again after a key: a setup page is wanted, or there is no device.
  EnterSetup,
};

// Acts on the condition before the wait.
BootFlowVerdict RunBootFlowRecord();

// Acts on the condition when no option has booted.
FallbackVerdict RunBootFlowFallback();

// Lets the platform check itself, and turn this boot into a request for setup.
void RunPlatformBootCheck();
