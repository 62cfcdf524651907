// The board and the firmware version that this driver is built for.
#pragma once

#include <string_view>

struct BoardIdentity {
  std::string_view model;
  std::string_view major_version;  // Two digits each.
  std::string_view minor_version;
};

// A build setting.
BoardIdentity BuiltInBoardIdentity();
