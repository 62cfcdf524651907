// Seam: defined by frontend/setup.
// The handlers of the buttons that explain themselves in a tooltip while the pointer is on them.
#pragma once

#include "frontend/items/item_record.h"

// Where a button's tooltip goes.
enum class TooltipPlace {
  AtPointer,        // Moved back onto the screen when it would leave it.
  AtPointerIfRoom,  // Not shown when it would leave the screen.
  BelowButton,      // A wide box for a longer text.
};

// Shows or hides the tooltip as the event asks. Returns whether the button was activated.
bool HandleTooltipButton(const ItemRecord& button, const ItemEvent& event, StringId tip,
                         TooltipPlace place);

void OnLanguageButton(ItemRecord& button, const ItemEvent& event);
void OnFavoriteToolbarHover(ItemRecord& button, const ItemEvent& event);
void OnFanButton(ItemRecord& button, const ItemEvent& event);
void OnSearchButton(ItemRecord& button, const ItemEvent& event);
void OnLedButton(ItemRecord& button, const ItemEvent& event);
void OnHotKeysButton(ItemRecord& button, const ItemEvent& event);
