// The colours of the text-mode controls and popups.
#pragma once

#include <cstdint>

// Text attributes: a background and a foreground are ORed together.
struct ControlColors {
  uint8_t background = 0;
  uint8_t foreground = 0;
  uint8_t tab_background = 0;
  uint8_t tab_foreground = 0;
  uint8_t focused_background = 0;
  uint8_t focused_foreground = 0;
  uint8_t control_background = 0;
  uint8_t control_foreground = 0;
  uint8_t prompt_background = 0;
  uint8_t focused_prompt_foreground = 0;
  uint8_t prompt_foreground = 0;
  uint8_t edit_background = 0;
  uint8_t edit_foreground = 0;
  uint8_t popup_foreground = 0;
  uint8_t popup_background = 0;
};

void GetDefaultControlColors(ControlColors& colors);
