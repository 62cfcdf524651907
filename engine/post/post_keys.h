// Seam: defined by engine/entry.
// The hot keys of POST, and the protocol through which the platform asks after them.
#pragma once

#include <cstddef>
#include <optional>

#include "platform/base/keys.h"

// The next key of the console; nothing when none waits, or only a modifier has changed.
std::optional<KeyRecord> ReadConsoleKey();
// More than any keyboard buffers: dropping keys typed ahead stops there, so that a stuck keyboard
// cannot hold up the boot or a box for ever.
inline constexpr size_t kMaxTypedAheadKeys = 256;
// Drops the keys that wait behind the one just read.
void DropTypedAheadKeys();
// Drops the keys that were typed ahead.
void ResetConsoleInput();
// Returns early when the firmware refuses to wait, as it does inside a notification.
void WaitForConsoleKey();
// Swallows keys for ever. Timers keep running, so that the keyboard can still reset the machine.
[[noreturn]] void Halt();

// Acts on the first key that waits and drops the rest. It only sets flags for the boot flow.
void CheckPostKeys();
// Dispatches the POST key-check hook, whose default is CheckPostKeys.
void RunPostKeyCheckHook();
// Gives the platform's own hot keys their turn.
void CallPostKeyPlatformProtocol();

// Runs the key check now and twice a second from now on.
void StartPostKeyPolling();
// A notify function that runs the key check.
void EFIAPI OnPostKeyTimer(efi::Event event, void* context);
void CancelBootKeyTimer();

void InstallSetupKeyStatusProtocol();
void UninstallSetupKeyStatusProtocol();
