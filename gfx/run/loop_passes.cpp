/*
 * Keeps the loop's handlers in two fixed tables and runs them: the periodic ones by the clock, the
 * others when their event is dispatched. The free functions below let other code add handlers or
 * set a pending flag without touching the class. All of them but GraphicsRunning go through
 * GetInstance, which panics outside a run.
 */
#include "gfx/run/loop_passes.h"

#include "gfx/run/clock.h"
#include "gfx/run/run_part.h"
#include "gfx/run/slot_table.h"

CLoopPasses& CLoopPasses::GetInstance() {
  return RunPart<CLoopPasses>::Get();
}

void CLoopPasses::RunPeriodicHandlers() {
  const uint64_t now_ms = NowMs();
  for (PeriodicEntry& entry : periodic_entries_) {
    if (entry.period_ms == 0) {
      if (entry.handler) entry.handler();
      continue;
    }
    // Catches up one period at a time: with a period of 10, last run at 100 and now 135, the
    // handler runs three times and 130 is kept, so lateness does not add up.
    while (entry.handler && entry.last_run_ms + entry.period_ms <= now_ms) {
      entry.last_run_ms += entry.period_ms;
      entry.handler();
    }
  }
}

void CLoopPasses::DispatchEvent(LoopEvent event) {
  for (const EventEntry& entry : event_entries_) {
    if (entry.handler && entry.event == event) entry.handler();
  }
}

bool CLoopPasses::AddEventHandler(LoopEvent event, std::function<void()> handler) {
  return FillFirstFree(event_entries_, EventEntry{std::move(handler), event}, kHasNoHandler);
}

bool CLoopPasses::AddPeriodicHandler(int period_ms, std::function<void()> handler) {
  // A negative period would move the last run backwards in the catch-up loop. The first run comes
  // one period from now.
  return period_ms >= 0 &&
         FillFirstFree(periodic_entries_, PeriodicEntry{std::move(handler), period_ms, NowMs()},
                       kHasNoHandler);
}

bool AddScreenPasses(std::function<void()> layout, std::function<void()> repaint) {
  CLoopPasses& loop = CLoopPasses::GetInstance();
  return loop.AddEventHandler(LoopEvent::Layout, std::move(layout)) &&
         loop.AddEventHandler(LoopEvent::Repaint, std::move(repaint));
}

bool AddAnimationPass(std::function<void()> animate) {
  return CLoopPasses::GetInstance().AddEventHandler(LoopEvent::Animation, std::move(animate));
}

bool AddPeriodicPass(int period_ms, std::function<void()> handler) {
  return CLoopPasses::GetInstance().AddPeriodicHandler(period_ms, std::move(handler));
}

bool GraphicsRunning() {
  return RunPart<CLoopPasses>::Find() != nullptr;
}

void MarkLayoutPending() {
  CLoopPasses::GetInstance().layout_pending = true;
}

void MarkRepaintPending() {
  CLoopPasses::GetInstance().repaint_pending = true;
}

void MarkAnimationPending() {
  CLoopPasses::GetInstance().animation_pending = true;
}
