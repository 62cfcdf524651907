// The pages that show the forms inside Advanced Mode, and the moves between them.
#pragma once

#include <cstdint>

#include "frontend/items/page_item.h"
#include "frontend/items/row_layout.h"

// Builds the form pages of the pages in [first, end).
void BuildFormRows(uint16_t first, uint16_t end);
PageItem* FindFormPage(uint16_t page_number);
// Destroys the form page of a page whose form set is being removed.
void RetireFormPage(uint16_t page_number);
// Does nothing when the page cannot be built.
void GotoForm(uint16_t page_number);
// The handler of question rows.
void ShowItemHelp(ItemRecord& row, const ItemEvent& event);
