// A keystroke as the platform delivers it, and the actions that keys and the pointer stand for.
#pragma once

#include "platform/uefi/console.h"

struct KeyRecord {
  uint16_t scan_code = 0;
  char16_t character = 0;
  uint32_t shift_state = 0;
  uint8_t toggle_state = 0;
  uint8_t reserved[3] = {};
  uint32_t key_position = 0;
  uint32_t platform_data = 0;
};
static_assert(sizeof(KeyRecord) == 20 && offsetof(KeyRecord, key_position) == 12);

constexpr KeyRecord ToKeyRecord(const efi::KeyData& data) {
  return {data.key.scan_code, data.key.character, data.shift_state, data.toggle_state};
}

enum class ControlAction : uint32_t {
  None = 0,
  Left = 1,
  Right = 2,
  Up = 3,
  Down = 4,
  PageUp = 5,
  PageDown = 6,
  Next = 7,
  Previous = 8,
  Select = 9,
  Plus = 10,
  Minus = 11,
  Backspace = 12,
  Abort = 13,
  Alpha = 14,
  Numeric = 15,
  HelpUp = 16,
  HelpDown = 17,
  Home = 18,
  End = 19,
  Pointer1 = 20,
  Pointer2 = 21,
  Pointer3 = 22,
  Space = 24,
  ScrollToLastRow = 25,  // No key gives it: the front end sends it to a list.
};
