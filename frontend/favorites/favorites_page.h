// The page on which the favourites are picked from a tree of all questions, and removed again.
#pragma once

// Builds Pages().favorites and shows it; only from Advanced Mode.
void OnF3Key();
// After an update of the model. Does nothing unless the page is on show.
void RebuildFavoritesPage();
