// Stands in for the text-mode boxes and for graphical setup, which the engine calls but does not
// link.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/uefi/types.h"

struct FakeUpperLayers {
  struct Box {
    std::u16string title;
    std::u16string message;
  };

  std::vector<Box> boxes;  // Every one that was shown.
  uint8_t answer = 0;      // The button that the user presses.

  std::function<Status()> on_setup;  // Without it, setup is left at once.
  int setup_runs = 0;
  int mode_selections = 0;
};

// Reset before each test.
FakeUpperLayers& UpperLayers();
