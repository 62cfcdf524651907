// Drags a view and, on release, lets it glide to a stop.
#pragma once

#include "gfx/gestures/drag_tracker.h"
#include "gfx/time/animator.h"

class CFlickScroller final : public CAnimationTarget {
 public:
  explicit CFlickScroller(AxisMode mode);

  void SetTarget(CView* target) { tracker.target = target; }
  void OnPress();
  void OnRelease();
  bool IsGliding() const { return animator_.IsRunning(); }
  void OnAnimationStep(uint32_t id, double value) override;

  // Its target, mode and limits hold for the glide too.
  CDragTracker tracker;
  // Pixels per second squared.
  float deceleration = 1400.0f;
  // The glide ends on a multiple of the step, on each axis whose step is not 0.
  bool snap = true;
  Point snap_step;
  Easing glide_easing = EaseOutQuad;

 private:
  int StopPosition(int start, int speed, int step) const;

  CAnimator animator_;
  Point start_;
  Point stop_;
};
