// Lends the screen and the pointer to a program that setup starts.
#pragma once

#include <cstdint>

// Saves the screen and stops the pointer driver. When it goes, the driver runs again, and the
// graphics mode and the picture are back.
class ScreenLease {
 public:
  ScreenLease();
  ~ScreenLease();
  ScreenLease(const ScreenLease&) = delete;
  ScreenLease& operator=(const ScreenLease&) = delete;
};

// Selects the run's graphics mode again if it has changed, and has the whole screen painted.
void ReclaimScreen();
