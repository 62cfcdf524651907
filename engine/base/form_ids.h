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
    Storage = 10037,
    SmallText = 10078,
    Compatibility = 10085,
    MemoryTimings = 10397,

    // Forms that setup knows only by which of its overviews leave them out: the setup tree, the
    // search, the change review and the settings export. They are named by that, and those alike
    // in it are numbered in id order.
    Private1 = 10022,  // In none of the four, like Hidden.
    Private2 = 10023,
    Private3 = 10024,
    Private4 = 10025,
    Private5 = 10038,
    Private6 = 10077,
    Private7 = 10255,
    ReviewedOnly = 10027,         // Only in the change review.
    ReviewedAndExported = 10028,  // In the change review and the export.
    TreeOnly = 10271,             // Only in the tree, like SmallText.
    Unexported1 = 10026,          // In all but the export.
    Unexported2 = 10484,
    Unsearched1 = 10041,  // In all but the search.
    Unsearched2 = 10049,
    Unsearched3 = 10050,
    Unsearched4 = 10051,
    Unsearched5 = 10052,
    Unsearched6 = 10065,
    Unsearched7 = 10066,
    Unsearched8 = 10068,
    Unsearched9 = 10069,
    Unsearched10 = 10071,
    Unsearched11 = 10257,
  };
};
