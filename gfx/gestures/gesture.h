// What the pointer gestures share: axes, limits and a place among the mouse handlers.
#pragma once

#include <optional>

#include "gfx/input/pointer.h"
#include "gfx/view/view.h"
#include "platform/base/ref.h"

enum class AxisMode { Horizontal = 0, Vertical = 1, Both = 2 };

constexpr bool MovesHorizontally(AxisMode mode) {
  return mode != AxisMode::Vertical;
}
constexpr bool MovesVertically(AxisMode mode) {
  return mode != AxisMode::Horizontal;
}

struct AxisLimits {
  std::optional<int> minimum;
  std::optional<int> maximum;

  // A maximum below the minimum wins.
  constexpr int Clamp(int value) const {
    if (minimum && value < *minimum) value = *minimum;
    if (maximum && value > *maximum) value = *maximum;
    return value;
  }
};

// From its press to its release a gesture is a mouse handler, so it sees every move, also outside
// its view.
class Gesture : public MouseHandler {
 public:
  Gesture() = default;
  Gesture(const Gesture&) = delete;
  Gesture& operator=(const Gesture&) = delete;

  bool IsActive() const { return active_; }
  // Ends a gesture whose release a view kept from its owner.
  void OnLeftUp(int /*x*/, int /*y*/) override { End(); }

  Weak<CView> target;
  AxisMode mode = AxisMode::Both;
  AxisLimits x_limits;
  AxisLimits y_limits;

 protected:
  ~Gesture() { End(); }

  void Begin();
  void End();

 private:
  bool active_ = false;
};
