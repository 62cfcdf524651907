// The dashboard's choice of a memory profile, which the board hears of at once.
#pragma once

#include "frontend/items/item_record.h"

// Gives the combo box the look of those in Advanced Mode.
void LayOutMemoryProfile();
// Shows the profile that the board has in use.
void UpdateFeatureState();
// Changes only what is shown.
void ShowMemoryProfileDisabled();
void OnMemoryProfileEvent(ItemRecord& choice, const ItemEvent& event);
