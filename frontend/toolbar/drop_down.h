// A list that opens under a toolbar button. Esc, or a release of the pointer outside it, closes it.
#pragma once

#include "frontend/items/page_item.h"

// `handler` fills the list and hears the choice; `width` is on the design grid.
void ShowDropDown(const PageItem& button, int width, ItemHandler handler);
