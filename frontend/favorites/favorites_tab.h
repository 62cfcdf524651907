// The My Favorites tab of Advanced Mode, where the favourite questions are changed in one place.
#pragma once

struct ItemRecord;

// The tab's handler. It leads to the form last shown under the tab, unless the list has changed.
void ShowFavoriteTab(ItemRecord& tab);
// If the tab is on show and the list has changed, shows the new list.
void RefreshFavoriteTab();
