// The card that points to the maker's FAQ. It shows while the pointer is on the FAQ button, and
// after that button is activated until it loses the focus.
#pragma once

#include "frontend/items/item_record.h"

void BuildFaqPanel();
void OnFaqButton(ItemRecord& button, const ItemEvent& event);
