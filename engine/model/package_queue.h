// Form sets that drivers install, update or remove while setup runs. Notifications only queue the
// work, so the model never changes under a running callback.
#pragma once

#include "platform/uefi/types.h"

// Whether a drain would have anything to do.
bool PackageChangePending();

// Applies the queued changes, tells Model().front_end of them, and refreshes the questions whose
// refresh group was signalled. The main loop calls it between passes; inside a callback it does
// nothing. True when pages or values have changed, so that the current page needs a refresh.
bool DrainPackageNotifications();

// For BuildSetupModel and FreeSetupModel.
Status RegisterPackageNotifications();
void UnregisterPackageNotifications();
// Forgets what is queued.
void DropPackageNotifications();
