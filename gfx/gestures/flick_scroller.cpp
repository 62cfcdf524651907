/*
 * Turns the speed at release into a glide under constant deceleration. The speed gives both the
 * distance, v * v / 2a, and the time, v / a; the animator then calls OnAnimationStep, which places
 * the view between start_ and stop_. A press stops the glide before the tracker measures the view,
 * so the two don't both move it.
 */
#include "gfx/gestures/flick_scroller.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kMinGlideSeconds = 0.5f;
// Reports that arrive in a burst give speeds whose glide would overflow a coordinate.
constexpr double kMaxSpeed = 100'000;

int WholeSpeed(double speed) {
  return static_cast<int>(std::clamp(speed, -kMaxSpeed, kMaxSpeed));
}

}  // namespace

CFlickScroller::CFlickScroller(AxisMode mode) : animator_(this, nullptr) {
  tracker.mode = mode;
}

void CFlickScroller::OnPress() {
  animator_.Stop();
  tracker.OnPress();
}

void CFlickScroller::OnRelease() {
  const Velocity velocity = tracker.OnRelease();
  const int speed_x = WholeSpeed(velocity.x);
  const int speed_y = WholeSpeed(velocity.y);
  const bool glides = (MovesHorizontally(tracker.mode) && speed_x != 0) ||
                      (MovesVertically(tracker.mode) && speed_y != 0);
  if (!glides || !tracker.target) return;

  start_ = {tracker.target->GetX(), tracker.target->GetY()};
  stop_ = {StopPosition(start_.x, speed_x, snap_step.x),
           StopPosition(start_.y, speed_y, snap_step.y)};
  const float seconds =
      static_cast<float>(std::max(std::abs(speed_x), std::abs(speed_y))) / deceleration;
  // A speed of 350 at the default deceleration would stop after 0.25 s; it is stretched to 500 ms.
  animator_.duration_ms = static_cast<uint32_t>(std::max(seconds, kMinGlideSeconds) * 1000);
  animator_.easing = glide_easing;
  animator_.Start();
}

int CFlickScroller::StopPosition(int start, int speed, int step) const {
  const auto exact_speed = static_cast<float>(speed);
  // One factor is absolute so that the distance keeps the sign of the speed: -1400 at a
  // deceleration of 1400 gives -700.
  const int stop = static_cast<int>(static_cast<float>(start) +
                                    exact_speed * std::abs(exact_speed) / (2 * deceleration));
  if (!snap || step == 0) return stop;
  // Half a step is added before the truncating division: moving forwards with step 100, a stop of
  // 260 becomes 100 * (310 / 100) = 300.
  const int signed_step = speed < 0 ? -step : step;
  return signed_step * ((signed_step / 2 + stop) / signed_step);
}

void CFlickScroller::OnAnimationStep(uint32_t /*id*/, double value) {
  CView* view = tracker.target.Get();
  if (!view) return;
  const KeepAlive keep_alive(view);
  const Point position = Interpolate(start_, stop_, value);
  // The limits apply here and not to stop_, so the view can rest at a limit while the animation
  // runs on.
  if (MovesHorizontally(tracker.mode)) view->SetX(tracker.x_limits.Clamp(position.x));
  if (MovesVertically(tracker.mode)) view->SetY(tracker.y_limits.Clamp(position.y));
}
