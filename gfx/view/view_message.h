// The messages that delegates send up and down the view tree.
#pragma once

#include <cstdint>

enum class ViewMessage : uint32_t {
  DropDownClosing = 3,  // Sent just before DropDownClosed.
  Ignored = 0x9001,

  // Navigation keys that the focused control leaves to its container.
  Left = 0x9006,
  Right = 0x9007,
  Up = 0x9008,
  Down = 0x9009,
  Tab = 0x900D,
  PageUp = 0x9010,
  PageDown = 0x9011,
  Home = 0x9012,
  End = 0x9013,

  RevealFocus = 0x900C,  // Scroll the focused view into sight.
  CollapseAll = 0x900E,
  ExpandAll = 0x900F,

  FocusGained = 0x10001,  // See FocusTrail for the sender.
  FocusLost = 0x10002,
  HoverEntered = 0x10003,
  HoverLeft = 0x10004,
  DropDownClosed = 0x10009,
};
