// The user's own defaults: a snapshot of the current values, kept in one variable.
#pragma once

#include "platform/uefi/types.h"

// After a failure the earlier snapshot stays.
Status SaveUserDefaults();
// Does nothing without a snapshot. The passwords stay as they are, as with every other default, and
// so, at user level, do the administrator's settings.
void RestoreUserDefaults();
