// The user's list of favourite questions. Edits last for the run, until a save stores the list;
// only whether the user has deleted them all is stored at once.
#pragma once

#include <vector>

#include "engine/base/records.h"
#include "platform/uefi/status.h"

// Loads the stored list, or else the default one unless the user has deleted all.
void InitFavorites();
// Leaves the stored list alone in a run without the main form set.
Status SaveFavorites();

// In the order of the list. An entry whose question this board lacks stays in the list, unseen.
std::vector<ControlRecord> FavoriteQuestions();

// Returns false when the question is a favourite already.
bool AddFavoriteEntry(const ControlRecord& question);
void RemoveFavoriteEntry(const ControlRecord& question);
void DeleteAllFavorites();
void RecoverDefaultFavorites();

// Whether the list has changed since the last call.
bool TakeFavoritesChange();
