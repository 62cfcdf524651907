// The screen that saves and loads user profiles on a USB drive.
#pragma once

#include "frontend/items/page_item.h"
#include "platform/protocols/setup_services.h"

// Scans the volumes; false when none is on a USB drive.
bool ScanProfileVolumes();
// Builds the screen anew. It ends the modal loop when the user leaves it.
Ref<PageItem> InitProfilePopup(ProfileRoutine routine);
