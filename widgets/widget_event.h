// What a widget reports to its callback. Each widget's header says which events it sends, and with
// which value.
#pragma once

#include <cstdint>

// A widget reports the keys that it leaves, and those typed into a password box, apart from these:
// see WidgetReport.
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
