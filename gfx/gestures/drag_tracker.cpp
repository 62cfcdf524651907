/*
 * Moves a view with the pointer while sampling the pointer's speed. The press stores how far the
 * view's absolute corner lies from the pointer, and each move adds that offset to the pointer's
 * position and subtracts the parent's corner, as the view is placed relative to its parent. Moves
 * also write speeds into a ring of five, which the release averages.
 */
#include "gfx/gestures/drag_tracker.h"

#include <cstdlib>

#include "gfx/input/input_manager.h"
#include "gfx/run/clock.h"
#include "platform/hardware/hardware.h"

namespace {

// Dragging a thumb this far moves the view by its own height.
constexpr int64_t kThumbTravel = 456;
constexpr int kMinFlickDistance = 10;
constexpr double kNanosecondsPerMillisecond = 1e6;
constexpr double kMillisecondsPerSecond = 1e3;

}  // namespace

void CDragTracker::OnPress() {
  sample_count_ = 0;
  if (!target) return;
  press_ = CInputManager::GetInstance().PointerPosition();
  offset_ = {target->GetAbsX() - press_.x, target->GetAbsY() - press_.y};
  last_point_ = press_;
  last_ticks_ = ReadCycleCounter();
  Begin();
}

void CDragTracker::OnMove(int x, int y) {
  RecordSpeed(x, y);
  if (IsActive() && target) MoveTarget(x, y);
}

void CDragTracker::MoveTarget(int x, int y) {
  CView* view = target.Get();
  // The view is used again after SetX, so it is held until both setters have returned.
  const KeepAlive keep_alive(view);
  const Rect parent = view->GetParent() ? view->GetParent()->GetBounds() : Rect{};
  // At height 912, a pointer that goes 10 down from a press at 100 gives 100 + 912 * -10 / 456 =
  // 80, so the view moves 20 up.
  if (scaled_vertical)
    y = press_.y + static_cast<int>(int64_t{view->GetHeight()} * (press_.y - y) / kThumbTravel);
  if (MovesHorizontally(mode)) view->SetX(x_limits.Clamp(x + offset_.x - parent.left));
  if (MovesVertically(mode)) view->SetY(y_limits.Clamp(y + offset_.y - parent.top));
}

void CDragTracker::RecordSpeed(int x, int y) {
  const uint64_t ticks = ReadCycleCounter();
  const uint64_t elapsed_ns = GetTimeNs(ticks - last_ticks_);
  // Two moves with no measurable time between them count as 1 ms apart, which avoids a division by
  // zero.
  const double elapsed_ms =
      elapsed_ns == 0 ? 1.0 : static_cast<double>(elapsed_ns) / kNanosecondsPerMillisecond;
  speeds_[sample_count_++ % speeds_.size()] = {
      (x - last_point_.x) * kMillisecondsPerSecond / elapsed_ms,
      (y - last_point_.y) * kMillisecondsPerSecond / elapsed_ms};
  last_point_ = {x, y};
  last_ticks_ = ticks;
}

Velocity CDragTracker::OnRelease() {
  if (!IsActive()) return {};
  End();
  const Point pointer = CInputManager::GetInstance().PointerPosition();
  const bool travelled = std::abs(pointer.x - press_.x) > kMinFlickDistance ||
                         std::abs(pointer.y - press_.y) > kMinFlickDistance;
  // A press resets the count but not the ring, so with fewer than five samples some entries would
  // still hold speeds of an earlier drag.
  if (sample_count_ < speeds_.size() || !travelled) return {};

  Velocity sum;
  for (const Velocity& speed : speeds_) sum = {sum.x + speed.x, sum.y + speed.y};
  const auto count = static_cast<double>(speeds_.size());
  return {sum.x / count, sum.y / count};
}
