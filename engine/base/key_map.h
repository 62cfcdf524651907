// Turns keys and pointer events into the actions that controls understand. Callers go through
// RunKeyToActionHook and RunMouseToActionHook; these are the default members.
#pragma once

#include <cstdint>

#include "platform/base/keys.h"

enum class PointerEventKind : uint32_t {
  None = 0,
  RightClick = 1,
  LeftClick = 2,
  DoubleClick = 4,
  LeftDown = 6,
  LeftUp = 9,
};

struct PointerEventRecord {
  uint32_t row = 0;
  uint32_t column = 0;
  PointerEventKind kind = PointerEventKind::None;
};

ControlAction MapKeyToAction(KeyRecord key);
ControlAction MapMouseToAction(const PointerEventRecord* event);

// A modifier that `wanted` names with both its left and its right bit matches either key.
bool MatchShiftState(uint32_t actual, uint32_t wanted);
