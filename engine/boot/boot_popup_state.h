// The entries that the boot popup offers and the one that the user picked.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct BootPopupEntry {
  std::u16string name;  // Empty for an item that has no name.
  uint32_t index = 0;   // The boot-menu item number.
};

struct BootPopupState {
  std::vector<BootPopupEntry> list;
  uint16_t selection_index = 0;  // 0 also when the popup was left with Esc.
};

inline BootPopupState& BootPopup() {
  static BootPopupState state;
  return state;
}
