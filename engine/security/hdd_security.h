// Drives that are protected by an ATA password.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/uefi/types.h"

struct ControlRecord;

// Asks for the password of every locked drive, now and when more drives appear. A member of the
// POST password hook.
bool WatchHddSecurity();
// Keeps the operating system from changing any drive's password.
void FreezeHddSecurity();

// Selects a drive and fills in its state in the bytes of "IDESecDev".
void UpdateHddSecurityStatus(std::span<uint8_t> status, uint16_t drive);
// Refreshes the cached "IDESecDev" for the selected drive.
void RefreshHddSecurityStatus();
// Stores "IDESecDev" for a drive. Returns the token of its name, or 0 without such a drive.
uint16_t UpdateIdeSecDevVariable(uint16_t drive);

// Without a password, succeeds when the selected drive has one of the question's kind.
Status UnlockHddPassword(const ControlRecord& control, std::optional<std::u16string_view> password,
                         bool commit);
// Sets the selected drive's password, or clears it when `password` is empty. Unsupported only for a
// control that is not a drive password; any other error means that the drive is unchanged.
Status SetHddPassword(const ControlRecord& control, std::u16string_view password);
