// The side bar of Advanced Mode that shows clocks, temperatures and voltages.
#pragma once

#include "frontend/items/page_item.h"

// Fills `panel` and takes the first readings.
void BuildHardwareMonitorPanel(PageItem& panel);
// Takes one reading, so that a slow sensor never holds up the keys. After a whole round the panel
// shows the new readings together.
void TickHardwareMonitor();
