// Repeating timers, counted in ticks of 100 ms by the input loop.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "gfx/run/run_part.h"
#include "gfx/view/view.h"
#include "platform/base/ref.h"

// Bit 31 is set for callback timers; the rest is an index.
using TimerHandle = uint32_t;
constexpr TimerHandle kNoTimer = 0xFFFFFFFF;

// A callback timer that ends with its holder.
class CTimerSink {
 public:
  CTimerSink() = default;
  CTimerSink(const CTimerSink&) = delete;
  CTimerSink& operator=(const CTimerSink&) = delete;
  ~CTimerSink() { Stop(); }

  // Runs `action` every `ticks` ticks, in place of any earlier one. `owner`, which may be null, is
  // kept alive during each call. Returns false when no timer is free.
  bool Start(CView* owner, uint32_t ticks, std::function<void()> action);
  void Stop();
  void OnTimer();

 private:
  Weak<CView> owner_;
  std::function<void()> action_;
};

class CTimerService {
 public:
  static constexpr int kTickMs = 100;
  static constexpr uint32_t kTicksPerSecond = 1000 / kTickMs;

  static CTimerService& GetInstance() { return RunPart<CTimerService>::Get(); }

  CTimerService();

  // Both return kNoTimer when their table is full. A timer of 0 ticks never fires.
  TimerHandle AddCallbackTimer(CTimerSink* sink, uint32_t ticks);
  TimerHandle AddViewTimer(CView* view, uint32_t ticks, uint32_t parameter);
  // Points a view timer at another view, without restarting it.
  void RetargetViewTimer(TimerHandle handle, CView* view);
  void CancelTimer(TimerHandle handle);
  void CancelTimersOf(const CTimerSink* sink);
  void Tick();

 private:
  static constexpr size_t kTimersPerTable = 64;

  struct Countdown {
    bool active = false;
    uint32_t period = 0;
    uint32_t remaining = 0;

    bool Advance();
  };
  struct ViewTimer : Countdown {
    Weak<CView> view;
    uint32_t parameter = 0;
  };
  struct CallbackTimer : Countdown {
    CTimerSink* sink = nullptr;
  };

  std::array<ViewTimer, kTimersPerTable> view_timers_;
  std::array<CallbackTimer, kTimersPerTable> callback_timers_;
};
