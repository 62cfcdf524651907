// The My Favorites tab of Advanced Mode, where the favourite questions are changed in one place.
#pragma once

#include "frontend/forms/mode_pages.h"

// If the tab is on show and the list has changed, shows the new list.
void RefreshFavoriteTab();
