// Seam: defined by engine/entry.
// The engine's instance of the POST-screen protocol.
#pragma once

#include "platform/protocols/display_delegate.h"
#include "platform/protocols/post_screen.h"

// The installed table. Graphical setup replaces some of its operations while it runs.
PostScreenProtocol& PostScreen();

// The table with the engine's own operations.
PostScreenProtocol DefaultPostScreen();

// Finds the platform's display delegate, if there is one, and tells it where the engine's state
// is. After a success, Engine().display_delegate is set.
Status ConnectDisplayDelegate();
// The delegate after ConnectDisplayDelegate; null when that fails.
DisplayDelegateProtocol* ConnectedDelegate();
