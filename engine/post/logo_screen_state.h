// What the engine remembers about the logo screen.
#pragma once

#include <optional>

#include "engine/post/boot_logo_table.h"
#include "engine/post/graphics.h"
#include "engine/post/progress_bar.h"

struct LogoScreenState {
  // The logo is scaled to the screen and published to the operating system.
  bool native_logo = true;
  // While set, `bounds` grows around every picture that is drawn.
  bool tracking_bounds = false;
  std::optional<PixelRect> bounds;
  // Of the screen on which the logo was drawn. A boot image starts in it.
  std::optional<Resolution> saved_resolution;

  PublishedLogo published;
  ProgressBar progress_bar;
};

inline LogoScreenState& LogoScreen() {
  static LogoScreenState state;
  return state;
}
