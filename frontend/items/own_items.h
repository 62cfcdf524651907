// What happens when the user activates an item that is the page's own, not a question.
#pragma once

#include "frontend/items/page_item.h"

// Keeps the widget's value where the item's type says, then calls the handler.
void ActivateOwnItem(PageItem& item, ByteView value);
