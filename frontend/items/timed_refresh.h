// Values that are read again while they are on show: the clock, live readings, and questions whose
// form asks for it.
#pragma once

#include "frontend/items/page_item.h"

// Starts the countdown of a value's record, if its control is to be refreshed.
void StartTimedRefresh(ItemRecord& record);

// One second has passed. Returns whether an item of the subtree now needs ProcessItemUpdates.
bool RefreshTimedItems(PageItem& root);

struct RefreshState {
  bool picker_open = false;      // No refresh at all meanwhile.
  bool change_underway = false;  // No live readings meanwhile.
};

RefreshState& TimedRefresh();
