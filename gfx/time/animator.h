// Timed animations, advanced once per loop pass.
#pragma once

#include <array>
#include <cstdint>

#include "gfx/run/run_part.h"
#include "gfx/view/view.h"
#include "platform/base/ref.h"

using Easing = double (*)(double progress);

constexpr double EaseLinear(double t) {
  return t;
}
constexpr double EaseOutQuad(double t) {
  return -t * (t - 2.0);
}
constexpr double EaseInCubic(double t) {
  return t * t * t;
}

class CAnimationTarget {
 public:
  virtual void OnAnimationStart(uint32_t /*id*/) {}
  // At the end of every cycle, after a last step of 1.0.
  virtual void OnAnimationFinish(uint32_t /*id*/) {}
  // `value` is the eased progress, from 0 to 1.
  virtual void OnAnimationStep(uint32_t id, double value) = 0;

 protected:
  ~CAnimationTarget() = default;
};

class CAnimator {
 public:
  // `owner`, which may be null, is kept alive during the calls to `target`.
  CAnimator(CAnimationTarget* target, CView* owner, uint32_t duration_ms = 0,
            Easing easing = EaseInCubic, uint32_t id = 0);
  CAnimator(const CAnimator&) = delete;
  CAnimator& operator=(const CAnimator&) = delete;
  ~CAnimator();

  void Start();
  void Stop() { running_ = false; }
  bool IsRunning() const { return running_; }

  uint32_t duration_ms;
  Easing easing;
  // Tells the animators of one target apart.
  uint32_t id;
  // The progress runs from 1 to 0.
  bool reversed = false;
  // Each cycle is followed by one in the other direction, until Stop.
  bool auto_reverse = false;

 private:
  friend class CAnimationManager;

  CAnimationTarget* target_;
  Weak<CView> owner_;
  uint64_t start_ms_ = 0;
  bool running_ = false;
};

class CAnimationManager {
 public:
  static CAnimationManager& GetInstance() { return RunPart<CAnimationManager>::Get(); }

  CAnimationManager();

  // One pass over the running animators.
  void OnEvent();

 private:
  friend class CAnimator;

  static constexpr size_t kSlots = 400;

  void Add(CAnimator* animator);
  void Remove(const CAnimator* animator);
  void Advance(CAnimator*& slot, uint64_t now_ms);

  std::array<CAnimator*, kSlots> slots_{};
};
