// The progress bar of the logo screen.
#pragma once

#include <cstddef>

#include "engine/post/graphics.h"

struct ProgressBar {
  PixelRect bounds;  // Its width is a whole number of steps.
  size_t step_width = 0;
  size_t filled = 0;
  bool shown = false;   // The logo has come up since the bar was started.
  bool active = false;  // It has been started.
};

// Advances the bar by one step.
void DrawProgressBar();
