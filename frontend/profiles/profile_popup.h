// The screen that saves and loads user profiles on a USB drive.
#pragma once

#include "platform/protocols/setup_services.h"

// Returns when the user has left the screen, or at once with LoadError when there is no USB drive.
Status RunProfileScreen(ProfileRoutine routine);
