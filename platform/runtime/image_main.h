// Seam: defined by driver.
// The one function that every firmware image defines.
#pragma once

#include "platform/uefi/types.h"

// Runs once the service tables are attached and the static constructors have run. Static
// destructors never run.
Status ImageMain(efi::Handle image);
