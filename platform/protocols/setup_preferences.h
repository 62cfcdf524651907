// The variables in which graphical setup keeps the user's arrangements and its change log. The
// operating system can write most of them, so a malformed one counts as absent.
#pragma once

#include <cstdint>

#include "platform/uefi/guid.h"

// Identifies a question of the main form set across boots.
struct FavoriteEntry {
  bool operator==(const FavoriteEntry&) const = default;

  uint16_t opcode_count;
  uint16_t key;
  uint16_t form_id;
};
static_assert(sizeof(FavoriteEntry) == 6);

// The vendor of the next three.
inline constexpr Guid kSetupPreferencesGuid = "4034591C-48EA-4CDC-864F-E7CB61CFD0F2"_guid;
// FavoriteEntry records, back to back.
inline constexpr char16_t kFavoritesName[] = u"MyFav";
// One byte: 1 once the user has deleted all favourites, so that the default ones stay away.
inline constexpr char16_t kFavoritesDeletedName[] = u"CheckFavDelAll";
// The lines of the last save's change log in UTF-16, each ended by a NUL.
inline constexpr char16_t kChangeLogName[] = u"BiosEventLog";

// The 16-bit ids of the launcher's buttons, in the order in which they stand.
inline constexpr char16_t kLauncherOrderName[] = u"FPLayoutOrder";
inline constexpr Guid kLauncherOrderGuid = "4DB88A62-6721-47A0-9082-280B00323594"_guid;
