// Turns what widgets report into changes of the model and calls of the pages' handlers.
#pragma once

#include "frontend/items/page_item.h"

// The callback of every bound widget.
Status HandleItemEvent(PageItem& item, WidgetReport report, ByteView value);

// The user id under which the item's widget knows it.
UserId UserIdOf(const PageItem& item);
PageItem* FindItemByUserId(PageItem& root, UserId id);
