// What a widget reports to its callback. Each widget's header says which events it sends, and with
// which value.
#pragma once

#include <cstdint>

#include "platform/base/keys.h"

// Keys that a page container leaves unhandled, and the keys typed into a password box, share these
// numbers: their event is the key's action code.
enum class WidgetEvent : uint32_t {
  TileFocus = 3,  // a tile gained the focus (no value) or lost it
  Commit = 9,     // also any activation
  Dismiss = 13,
  Timer = 23,  // also from a picker, with a PickerPanel as its value
  FocusGained = 26,
  FocusLost = 27,
  PointerEntered = 28,
  PointerLeft = 29,
  FocusedControl = 30,  // a setup page reports the user id of its focused control
  EditStarted = 31,
  LabelClicked = 32,
};

enum class PickerPanel : uint32_t { Opened = 3001, Closed = 3002 };

constexpr WidgetEvent KeyEvent(ControlAction action) {
  return WidgetEvent{static_cast<uint32_t>(action)};
}
