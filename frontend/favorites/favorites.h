// The user's list of favourite questions.
#pragma once

#include "platform/uefi/status.h"

struct ItemRecord;

// Loads the list, or the default one unless the user has deleted all, and builds Pages().favorites.
void InitFavorites();
Status SaveFavorites();
void OnF3Key();
// The handler of the favourites tab.
void ShowFavoriteTab(ItemRecord& tab);
