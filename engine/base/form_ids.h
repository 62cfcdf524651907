// The main form set, and the forms of it that the engine and the pages know by their id.
#pragma once

#include <cstdint>

#include "platform/uefi/guid.h"

inline constexpr Guid kMainFormSetGuid = "7B59104A-C00D-4158-87FF-F04D6396A915"_guid;

// Another driver's form may have the same id, so a form is matched with its form set.
struct FormId {
  enum : uint16_t {
    Root = 10001,  // Lists the forms below; it is no tab itself.
    Favorites = 10003,
    Main = 10004,    // Where setup opens.
    Hidden = 10005,  // Never shown.
    Tuning = 10009,
    Advanced = 10010,
    Monitor = 10013,
    Boot = 10015,
    Tool = 10017,
    Exit = 10018,
    Standalone = 10019,  // At the top, with neither a tab nor a link: only a caller opens it.
    SmallText = 10078,
    MemoryTimings = 10397,
  };
};
