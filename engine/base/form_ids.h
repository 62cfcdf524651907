// The main form set, and the forms of it that the engine and the pages know by their id.
#pragma once

#include <cstdint>

#include "engine/base/board_forms.h"
#include "platform/uefi/guid.h"

inline constexpr Guid kMainFormSetGuid = board_forms::kFormSetGuid;

// Another driver's form may have the same id, so a form is matched with its form set. The main
// form set's source gives the ids of the forms that it has.
struct FormId {
  using Board = board_forms::FormIds;
  enum : uint16_t {
    Root = Board::kRoot,  // Lists the forms below; it is no tab itself.
    Favorites = Board::kFavorites,
    Main = Board::kMain,  // Where setup opens.
    Hidden = 10005,       // Never shown.
    Tuning = Board::kTuning,
    Advanced = Board::kAdvanced,
    Monitor = Board::kMonitor,
    Boot = Board::kBoot,
    Tool = Board::kTool,
    Exit = Board::kExit,
    Standalone = 10019,  // At the top, with neither a tab nor a link: only a caller opens it.
    Storage = Board::kStorage,
    SmallText = 10078,
    Compatibility = Board::kCompatibility,
    MemoryTimings = Board::kMemoryTimings,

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
