#include "gfx/time/timer_service.h"

#include <algorithm>

#include "gfx/run/loop_passes.h"
#include "platform/base/debug.h"

namespace {

constexpr TimerHandle kCallbackTimerBit = 0x80000000;

// Returns the index of the entry, or kNoTimer.
template <typename Table>
TimerHandle ArmFirstFree(Table& table, uint32_t ticks) {
  const auto timer = std::ranges::find_if(table, [](const auto& entry) { return !entry.active; });
  if (timer == table.end()) return kNoTimer;
  timer->active = true;
  timer->period = ticks;
  timer->remaining = ticks;
  return static_cast<TimerHandle>(timer - table.begin());
}

}  // namespace

bool CTimerSink::Start(CView* owner, uint32_t ticks, std::function<void()> action) {
  Stop();
  owner_ = owner;
  action_ = std::move(action);
  return CTimerService::GetInstance().AddCallbackTimer(this, ticks) != kNoTimer;
}

void CTimerSink::Stop() {
  if (GraphicsRunning()) CTimerService::GetInstance().CancelTimersOf(this);
}

void CTimerSink::OnTimer() {
  const KeepAlive keep_alive(owner_.Get());
  // The action may restart or destroy this sink.
  if (const std::function<void()> action = action_) action();
}

CTimerService::CTimerService() {
  if (!AddPeriodicPass(kTickMs, [this] { Tick(); })) Panic("no slot for the timer service");
}

TimerHandle CTimerService::AddCallbackTimer(CTimerSink* sink, uint32_t ticks) {
  const TimerHandle index = ArmFirstFree(callback_timers_, ticks);
  if (index == kNoTimer) return kNoTimer;
  callback_timers_[index].sink = sink;
  return index | kCallbackTimerBit;
}

TimerHandle CTimerService::AddViewTimer(CView* view, uint32_t ticks, uint32_t parameter) {
  const TimerHandle index = ArmFirstFree(view_timers_, ticks);
  if (index == kNoTimer) return kNoTimer;
  view_timers_[index].view = view;
  view_timers_[index].parameter = parameter;
  return index;
}

void CTimerService::RetargetViewTimer(TimerHandle handle, CView* view) {
  if (handle < kTimersPerTable) view_timers_[handle].view = view;
}

void CTimerService::CancelTimer(TimerHandle handle) {
  const TimerHandle index = handle & ~kCallbackTimerBit;
  if (index >= kTimersPerTable) return;
  (handle & kCallbackTimerBit ? callback_timers_[index].active : view_timers_[index].active) =
      false;
}

void CTimerService::CancelTimersOf(const CTimerSink* sink) {
  for (CallbackTimer& timer : callback_timers_) {
    if (timer.sink == sink) timer = {};
  }
}

bool CTimerService::Countdown::Advance() {
  if (!active || period == 0 || --remaining != 0) return false;
  remaining = period;
  return true;
}

void CTimerService::Tick() {
  for (ViewTimer& timer : view_timers_) {
    if (!timer.Advance() || !timer.view) continue;
    const KeepAlive keep_alive(timer.view.Get());
    timer.view->OnTimer(timer.parameter);
  }
  for (CallbackTimer& timer : callback_timers_) {
    if (timer.Advance()) timer.sink->OnTimer();
  }
}
