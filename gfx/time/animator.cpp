#include "gfx/time/animator.h"

#include <algorithm>

#include "gfx/run/clock.h"
#include "gfx/run/loop_passes.h"
#include "platform/base/debug.h"

CAnimator::CAnimator(CAnimationTarget* target, CView* owner, uint32_t duration_ms, Easing easing,
                     uint32_t id)
    : duration_ms(duration_ms), easing(easing), id(id), target_(target), owner_(owner) {}

CAnimator::~CAnimator() {
  if (GraphicsRunning()) CAnimationManager::GetInstance().Remove(this);
}

void CAnimator::Start() {
  start_ms_ = NowMs();
  running_ = true;
  CAnimationManager::GetInstance().Add(this);
  target_->OnAnimationStart(id);
}

CAnimationManager::CAnimationManager() {
  if (!AddAnimationPass([this] { OnEvent(); })) Panic("no slot for the animations");
}

void CAnimationManager::Add(CAnimator* animator) {
  auto slot = std::ranges::find(slots_, animator);
  if (slot == slots_.end()) slot = std::ranges::find(slots_, nullptr);
  if (slot == slots_.end()) return;
  *slot = animator;
  MarkAnimationPending();
}

void CAnimationManager::Remove(const CAnimator* animator) {
  std::ranges::replace(slots_, animator, nullptr);
}

void CAnimationManager::OnEvent() {
  const uint64_t now_ms = NowMs();
  for (CAnimator*& slot : slots_) {
    if (slot && slot->running_) Advance(slot, now_ms);
  }
  const bool any_running =
      std::ranges::any_of(slots_, [](const CAnimator* slot) { return slot && slot->running_; });
  if (any_running) MarkAnimationPending();
}

void CAnimationManager::Advance(CAnimator*& slot, uint64_t now_ms) {
  CAnimator* animator = slot;
  const KeepAlive keep_alive(animator->owner_.Get());
  // An animator that was started earlier in this pass has a start later than `now_ms`.
  const uint64_t elapsed = now_ms - std::min(now_ms, animator->start_ms_);
  if (elapsed < animator->duration_ms) {
    const double progress = static_cast<double>(elapsed) / animator->duration_ms;
    animator->target_->OnAnimationStep(
        animator->id, animator->easing(animator->reversed ? 1 - progress : progress));
    return;
  }

  // Settled first, so that the target may stop or restart the animator.
  if (animator->auto_reverse) {
    animator->reversed = !animator->reversed;
    animator->start_ms_ = now_ms;
  } else {
    animator->running_ = false;
  }
  animator->target_->OnAnimationStep(animator->id, animator->easing(1.0));
  if (slot == animator) animator->target_->OnAnimationFinish(animator->id);
}
