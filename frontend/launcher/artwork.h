// The pictures of the launcher and its two pages, by their ids in setup's image set.
#pragma once

#include <cstdint>

enum class LauncherArt : uint16_t {
  Background = 20480,
  // Each of these is followed by its picture under the pointer, and by its focused one.
  Setup = 20481,
  Exit = 20484,
  Shell = 20487,
  Boot = 20490,
  Bbs = 20493,
  Back = 20496,

  Floppy = 20500,
  Disk = 20501,
  Optical = 20502,
  Usb = 20503,
};
