// What the parts that the loop runs ask of it: the screen's passes, the animations and the timers,
// and the passes that its next turn must run. The input manager is the loop that runs them.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

enum class LoopEvent : uint32_t { Layout = 1, Repaint = 2, Animation = 3 };

class CLoopPasses {
 public:
  static CLoopPasses& GetInstance();

  void RunPeriodicHandlers();
  // Runs that pass at once.
  void DispatchEvent(LoopEvent event);

  // Each returns false when its table is full. A period of 0 runs the handler on every pass.
  [[nodiscard]] bool AddEventHandler(LoopEvent event, std::function<void()> handler);
  [[nodiscard]] bool AddPeriodicHandler(int period_ms, std::function<void()> handler);

  bool layout_pending = false;
  bool repaint_pending = false;
  bool animation_pending = false;

 private:
  struct EventEntry {
    std::function<void()> handler;
    LoopEvent event{};
  };
  struct PeriodicEntry {
    std::function<void()> handler;
    int period_ms = 0;
    uint64_t last_run_ms = 0;
  };

  std::array<PeriodicEntry, 20> periodic_entries_;
  std::array<EventEntry, 10> event_entries_;
};

// Each is false when the loop has no slot left.
[[nodiscard]] bool AddScreenPasses(std::function<void()> layout, std::function<void()> repaint);
[[nodiscard]] bool AddAnimationPass(std::function<void()> animate);
[[nodiscard]] bool AddPeriodicPass(int period_ms, std::function<void()> handler);

// Whether a setup run is alive. Outside one, the parts of the run are not there to be reached: an
// object that outlives the run asks first.
bool GraphicsRunning();

// Each makes the loop's next turn run that pass.
void MarkLayoutPending();
void MarkRepaintPending();
void MarkAnimationPending();
