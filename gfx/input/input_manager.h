// Seam: defined by gfx/runtime.
// The polling loops of the graphics runtime, and the tables through which keys, pointer reports,
// periodic work and pending passes reach their receivers.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "gfx/canvas/geometry.h"
#include "gfx/input/keyboard.h"
#include "gfx/input/pointer.h"
#include "platform/base/keys.h"

class CFocusManager;
class CView;

enum class LoopEvent : uint32_t { Layout = 1, Repaint = 2, Animation = 3 };

using KeyMap = std::function<ControlAction(const KeyRecord&)>;

class CInputManager {
 public:
  static CInputManager& GetInstance();

  explicit CInputManager(KeyMap key_map);

  // Clears `exit` and runs passes until it is set. In each pass `after_input` runs between the
  // timers and the view listeners, and `at_end` last.
  void RunMainLoop(const std::function<void()>& after_input, const std::function<void()>& at_end);
  // Clears `modal_exit` and runs passes until it is set. Nested loops share the flag, so the end of
  // an inner loop also ends the one around it.
  void RunModalLoop();
  // One pass: layout, repaint, animation, a pointer sample, a key when the sample brought nothing
  // new, timers, view listeners.
  void RunPass(const std::function<void()>& after_input = {});

  // Only the layout and the repaint of a pass.
  void Paint();

  // Returns whether a key was dispatched.
  bool PollKeyboard();
  // Returns whether the pointer moved, a button went down or up or the wheel turned.
  bool PollPointer();
  void RunPeriodicHandlers();
  // Maps `key` to an action and hands it to the key handlers.
  void DispatchKey();
  // Runs that pass at once.
  void DispatchEvent(LoopEvent event);

  // Each returns false when its table is full. A period of 0 runs the handler on every pass.
  [[nodiscard]] bool AddEventHandler(LoopEvent event, std::function<void()> handler);
  [[nodiscard]] bool AddPeriodicHandler(int period_ms, std::function<void()> handler);
  [[nodiscard]] bool AddKeyHandler(CFocusManager* handler);
  [[nodiscard]] bool AddMouseHandler(MouseHandler* handler);
  void RemoveMouseHandler(const MouseHandler* handler);

  // Ends any press in progress without a click, and any gesture with it.
  void CancelPointerCapture();

  void BroadcastAddFocusView(CView* view, bool enabled);
  void BroadcastFocusFirst();
  void BroadcastEnsureFocus();
  void BroadcastClearFocus();
  void BroadcastSetFocus(CView* view);
  void BroadcastResetHover();
  void ForEachKeyHandler(const std::function<void(CFocusManager&)>& action);

  // Whether `key` comes whole from the key-code protocol.
  bool HasKeyCodeProtocol() const { return keyboard_.HasKeyCodeProtocol(); }
  Point PointerPosition() const { return pointer_; }

  bool exit = false;
  bool modal_exit = false;
  // While set, RunModalLoop returns after one pass.
  bool modal_loop_single_pass = false;
  bool layout_pending = false;
  bool repaint_pending = false;
  bool animation_pending = false;
  // A dialog clears this, so that the press that opened it does not act inside it.
  bool left_held = false;
  bool right_held = false;
  // The key being dispatched, or the last one.
  KeyRecord key{};
  // Not owned.
  PointerSampleSource* pointer_source = nullptr;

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

  void DispatchWheel(uint16_t scan_code);
  // Returns whether a button went down or up.
  bool DispatchButtons(const PointerSample& sample);
  void ToMouseHandlers(void (MouseHandler::*operation)(int, int));

  KeyMap key_map_;
  Keyboard keyboard_;
  Point pointer_;
  std::array<CFocusManager*, 5> key_handlers_{};
  std::array<MouseHandler*, 5> mouse_handlers_{};
  std::array<PeriodicEntry, 20> periodic_entries_;
  std::array<EventEntry, 10> event_entries_;
};
