// Starts the POST screen as soon as the consoles that it needs have appeared.
#pragma once

#include "platform/uefi/types.h"

struct ConsoleWatch {
  efi::Event event = nullptr;
  void* registration = nullptr;
  bool arrived = false;
};

struct ConsoleWatchState {
  ConsoleWatch graphics;
  ConsoleWatch control;
  ConsoleWatch input;
  ConsoleWatch output;
  ConsoleWatch mouse;
  efi::Event display_change = nullptr;
};

ConsoleWatchState& ConsoleWatches();

// Consoles that exist already count at once. After a failure nothing is watched.
Status RegisterConsoleWatches();
