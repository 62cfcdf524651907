// The launcher: large buttons that enter setup, leave it, or open the boot pages.
#pragma once

#include "platform/uefi/status.h"

// Builds Pages().launcher.
void BuildLauncherPage();
// Stores the order into which the user has dragged the buttons.
Status SaveLauncherOrder();
