// A popup over the current page with a title, a list and "Cancel". It does not wait for an answer.
#pragma once

#include <string>
#include <vector>

#include "frontend/items/item_handler.h"
#include "frontend/items/pages.h"

struct ListPopup {
  StringId title;
  StringId text{};  // A line under the title.
  std::vector<std::u16string> rows;
  ItemHandler on_row;  // The handler of the list.
  ItemHandler on_ok;   // With one there is also "Ok", which starts with the focus.
  ItemHandler on_cancel = ReturnToCurrentPage;
};

// Replaces the popup shown before.
void ShowListPopup(ListPopup content);
