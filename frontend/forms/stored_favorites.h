// "MyFav", the stored favourites list: FavoriteEntry records back to back.
#pragma once

#include <optional>
#include <vector>

#include "platform/base/bytes.h"
#include "platform/protocols/setup_preferences.h"

// Nothing unless the bytes are whole entries.
std::optional<std::vector<FavoriteEntry>> ParseFavorites(ByteView stored);
