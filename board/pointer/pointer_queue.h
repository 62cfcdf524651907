// Turns the reports of a pointing device into states of which a poller sees every one.
#pragma once

#include <cstdint>
#include <deque>

#include "platform/protocols/mouse_driver.h"

// Positions are fractions of the screen, in units of 1 / kPointerRange.
constexpr int32_t kPointerRange = 0x8000;

struct PointerState {
  int32_t x = kPointerRange / 2;
  int32_t y = kPointerRange / 2;
  MouseButtonCode code = MouseButtonCode::None;
};

class PointerQueue {
 public:
  // `notches` is positive for the wheel turned up.
  void Report(const PointerState& state, int notches);
  // Goes on to the next state, if one waits.
  void Advance();
  // Forgets the clicks and notches that nobody has polled.
  void SkipToLatest();
  const PointerState& Current() const { return current_; }

 private:
  void Push(MouseButtonCode code);

  PointerState current_;
  PointerState latest_;
  std::deque<PointerState> waiting_;
  bool last_waiting_is_move_ = false;
};
