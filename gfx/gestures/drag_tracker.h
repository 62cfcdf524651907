// Moves a view with the pointer and measures the pointer's speed. The limits bound the view's
// position in its parent.
#pragma once

#include <array>
#include <cstdint>

#include "gfx/canvas/geometry.h"
#include "gfx/gestures/gesture.h"

// Pixels per second.
struct Velocity {
  double x = 0;
  double y = 0;
};

class CDragTracker final : public Gesture {
 public:
  void OnPress();
  void OnMove(int x, int y) override;
  // Returns the pointer's speed: zero after a short or brief drag, and without a press.
  Velocity OnRelease();

  // For a scroll bar's thumb: the view moves against the pointer, in proportion to its height.
  bool scaled_vertical = false;

 private:
  void MoveTarget(int x, int y);
  void RecordSpeed(int x, int y);

  Point press_;
  Point offset_;
  Point last_point_;
  uint64_t last_ticks_ = 0;
  std::array<Velocity, 5> speeds_;
  size_t sample_count_ = 0;
};
