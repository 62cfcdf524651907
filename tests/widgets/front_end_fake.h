// Stands in for the front end behind widgets/front_end_services.h.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

struct FrontEndFake {
  int range_errors = 0;
  // Runs in place of the error box.
  std::function<void()> on_range_error;
  bool takes_password_text = false;
  bool dialog_open = false;
  std::optional<uint32_t> chosen_row;
  int backdrop_refreshes = 0;
};

FrontEndFake& FrontEnd();
