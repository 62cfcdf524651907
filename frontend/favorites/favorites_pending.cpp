// Stands in until this module is written.
#include "frontend/favorites/favorites.h"

void InitFavorites() {}

Status SaveFavorites() {
  return Status::Success;
}

void OnF3Key() {}
