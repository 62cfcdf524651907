// Stands in until this module is written.
#include "frontend/board/live_values.h"

std::u16string FormatLiveValue(uint16_t, uint8_t) {
  return {};
}

std::optional<uint8_t> IsLiveValueItem(uint16_t) {
  return std::nullopt;
}
