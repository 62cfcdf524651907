// The polling loops of the graphics runtime, and the tables through which keys and pointer reports
// reach their receivers. The periodic work and the pending passes that it runs are its base's.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "gfx/canvas/geometry.h"
#include "gfx/input/keyboard.h"
#include "gfx/input/pointer.h"
#include "gfx/run/loop_passes.h"
#include "gfx/run/run_part.h"
#include "platform/base/keys.h"

class CFocusManager;
class CView;

using KeyMap = std::function<ControlAction(const KeyRecord&)>;

class CInputManager : public CLoopPasses {
 public:
  static CInputManager& GetInstance() { return RunPart<CInputManager>::Get(); }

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
  // Maps `key` to an action and hands it to the key handlers.
  void DispatchKey();

  // Each returns false when its table is full.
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
  // A dialog clears this, so that the press that opened it does not act inside it.
  bool left_held = false;
  bool right_held = false;
  // The key being dispatched, or the last one.
  KeyRecord key{};
  // Not owned.
  PointerSampleSource* pointer_source = nullptr;

 private:
  void DispatchWheel(uint16_t scan_code);
  // Returns whether a button went down or up.
  bool DispatchButtons(const PointerSample& sample);
  void ToMouseHandlers(void (MouseHandler::*operation)(int, int));

  KeyMap key_map_;
  Keyboard keyboard_;
  Point pointer_;
  std::array<CFocusManager*, 5> key_handlers_{};
  std::array<MouseHandler*, 5> mouse_handlers_{};
};
