// The tabs of Advanced Mode, one for each top-level form. A tab leads back to the form that was
// last shown under it.
#pragma once

#include <cstdint>

#include "frontend/items/page_item.h"

void BuildFormTabs(PageItem& tab_bar);

// Marks the tab under which the page stands (in favourites mode: the favourites tab) as selected,
// and has it lead to that page.
void SelectFormTab(uint16_t page_number);
// Gives that tab the keyboard focus without opening it.
void FocusFormTab(uint16_t page_number);

// The page that a tab's record leads to.
uint16_t PageOfTab(const ItemRecord& tab);
