// The dashboard's list of boot options, which the user puts in order by dragging.
#pragma once

#include "frontend/items/item_record.h"

// A row for each enabled and visible option of the value cache. An order that was dragged but not
// applied is dropped.
void BuildIkoBootList();
void OnIkoBootListEvent(ItemRecord& list);
// Gives the list the room of the tuning panel too, or hands that back.
void OnSwitchAllButton();
