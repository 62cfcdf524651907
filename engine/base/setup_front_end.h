// Seam: defined by frontend/setup.
// What the engine needs from the setup front end in order to run it. The front end defines these.
#pragma once

#include "platform/uefi/types.h"

// Runs graphical setup until the user leaves it. An error means that it could not start.
Status EnterGraphicalSetup();

// Sets the first graphics mode that is 1024 pixels wide, if there is one.
void SelectGraphicsMode1024x768();
