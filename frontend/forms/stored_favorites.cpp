#include "frontend/forms/stored_favorites.h"

std::optional<std::vector<FavoriteEntry>> ParseFavorites(ByteView stored) {
  if (stored.size() % sizeof(FavoriteEntry) != 0) return std::nullopt;
  return ToElements<FavoriteEntry>(stored);
}
