// The password that a PASSWORD question stands for: one of setup's own, a drive's, or another
// driver's. Upper-case the first two kinds before passing them in.
#pragma once

#include <string_view>

#include "platform/base/bytes.h"
#include "platform/uefi/status.h"

struct ControlRecord;

bool HasStoredPassword(const ControlRecord& question);
// A drive is unlocked by the right one.
bool IsCurrentPassword(const ControlRecord& question, std::u16string_view typed);

// Encoded for setup's own passwords, as typed for another driver's. Wipe it after use.
Bytes StoredFormOfPassword(const ControlRecord& question, std::u16string_view password);

// Gives the password to the drive, or else to the value cache, and tells the form's owner. An empty
// one clears it. On an error the old one holds.
Status ChangePassword(const ControlRecord& question, std::u16string_view password);
