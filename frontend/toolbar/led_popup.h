// The popup that switches the board's lighting. A choice waits for the save, like any setting.
#pragma once

struct PageItem;

// Does nothing on a board without lighting.
void ShowLedPopup(const PageItem& button);
// Opens it under the lighting button of Advanced Mode or Iko Mode.
void OnF4Key();
