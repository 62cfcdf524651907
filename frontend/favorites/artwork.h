// The pictures of the favourites page, by their ids in setup's image set.
#pragma once

#include <cstdint>

enum class FavoritesArt : uint16_t {
  Panels = 515,
  // Each of these is followed by its picture under the pointer, and by its focused one.
  ExpandAll = 522,
  CollapseAll = 525,
  PageDown = 528,
  PageUp = 531,

  Backdrop = 1288,

  Collapsed = 20510,
  Expanded = 20511,
  Add = 20512,
  HotAdd = 20513,
  Remove = 20514,
  HotRemove = 20515,
};
