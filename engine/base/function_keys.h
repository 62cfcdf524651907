// The function keys that both setup menus take, the graphical one and the text-mode one, in the
// order in which each offers a key to them. Each menu pairs them with handlers of its own, in a
// table that is checked against this list when it is compiled.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "platform/uefi/console.h"

inline constexpr uint16_t kSetupFunctionKeys[] = {
    efi::kScanF3,  efi::kScanF4,  efi::kScanF7,  efi::kScanF8, efi::kScanF9,
    efi::kScanF12, efi::kScanF6,  efi::kScanF10, efi::kScanF2, efi::kScanF5,
    efi::kScanF1,  efi::kScanEsc, efi::kScanF11,
};

// Whether the rows' scan codes are these keys, in this order.
template <typename Row, size_t kCount>
constexpr bool ListsSetupFunctionKeys(const Row (&rows)[kCount]) {
  if (kCount != std::size(kSetupFunctionKeys)) return false;
  for (size_t i = 0; i < kCount; ++i) {
    if (rows[i].scan_code != kSetupFunctionKeys[i]) return false;
  }
  return true;
}
