// Dialogs that keep their caller waiting in a loop of their own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

struct DialogState {
  // While set, Esc and a choice in any list end the modal loop, and F12 is the only hot key.
  bool open = false;
  // The row last chosen in any list, and whether that choice ended a dialog.
  uint16_t chosen_row = 0;
  bool confirmed = false;
};

DialogState& Dialog();

// Runs the modal loop for the page just shown, with `open` set meanwhile. The end of an inner loop
// also ends the one around it.
void RunDialogLoop();
// The same for a dialog with a list of that many rows. Returns the row that was chosen, if one was.
std::optional<size_t> RunListDialogLoop(size_t rows);
void EndModalLoop();
// One pass of the loop, to show progress during a long job.
void RunSinglePass();

// What Esc does in a dialog: ends its loop when it has one, or else shows the current page.
void DismissDialog();
