// The engine's instance of the POST-screen protocol.
#pragma once

#include "platform/protocols/post_screen.h"

// The installed table. Graphical setup replaces some of its operations while it runs.
PostScreenProtocol& PostScreen();

// Finds the platform's display delegate, if there is one, and tells it where the engine's state
// is. After a success, Engine().display_delegate is set.
Status ConnectDisplayDelegate();
