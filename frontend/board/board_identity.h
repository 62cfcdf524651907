// Seam: defined by driver.
// The board and the firmware version that this driver is built for.
#pragma once

#include <string_view>

struct BoardIdentity {
  std::string_view model;
  std::string_view major_version;  // Two digits each.
  std::string_view minor_version;
  std::string_view date;
  // With which the keyboard is locked while the flash is written. Never shown or logged.
  const char16_t* flash_lock_password;
};

// A build setting.
BoardIdentity BuiltInBoardIdentity();
