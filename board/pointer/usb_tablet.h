// Reads the emulated machine's USB tablet, for which the firmware has no driver.
#pragma once

#include "board/pointer/pointer_queue.h"

// Feeds `queue` from every tablet that is or gets plugged in, at notify level or below.
void WatchUsbTablets(PointerQueue& queue);
