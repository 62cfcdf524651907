// Seam: defined by frontend/forms.
// The layout groups of question rows, on whichever page they stand.
#pragma once

#include <cstdint>

#include "frontend/items/layout.h"

enum class RowLayout : uint32_t {
  Row = 0x10000,
  Prompt = 0x10001,
  PromptButton = 0x10002,
  Switch = 0x10004,
  SubtitleOpcodePrompt = 0x10005,
  TextPrompt = 0x10006,
  TextValue = 0x10007,
  SwitchPrompt = 0x10009,
  ComboBox = 0x1000A,
  ComboBoxPrompt = 0x1000B,
  PasswordBox = 0x1000C,
  Subtitle = 0x1000D,
  DatePicker = 0x1000F,
  TimePicker = 0x10010,
  SubmenuHeader = 0x10011,
  EditBox = 0x10012,
  PromptBesideLiveValues = 0x10013,          // The first of five, by the kind of live value.
  ComboBoxPromptBesideLiveValues = 0x10018,  // The same.
  SmallSubtitle = 0x1001D,
  SmallTextPrompt = 0x1001E,
  SmallTextValue = 0x1001F,
  TextRow = 0x10020,
  DateTimeRow = 0x10021,
  LinkRow = 0x10022,
};

// The table that holds them. Advanced Mode defines it.
LayoutPropertyList QuestionRowLayouts();
