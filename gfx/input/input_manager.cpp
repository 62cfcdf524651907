#include "gfx/input/input_manager.h"

#include <algorithm>

#include "gfx/input/mouse_dispatcher.h"
#include "gfx/run/slot_table.h"
#include "gfx/screen/screen_manager.h"

CInputManager::CInputManager(KeyMap key_map) : key_map_(std::move(key_map)) {}

void CInputManager::RunMainLoop(const std::function<void()>& after_input,
                                const std::function<void()>& at_end) {
  exit = false;
  while (!exit) {
    RunPass(after_input);
    if (at_end) at_end();
  }
}

void CInputManager::RunModalLoop() {
  modal_exit = false;
  while (!modal_exit) {
    RunPass();
    if (modal_loop_single_pass) modal_exit = true;
  }
}

void CInputManager::Paint() {
  if (std::exchange(layout_pending, false)) DispatchEvent(LoopEvent::Layout);
  if (std::exchange(repaint_pending, false)) DispatchEvent(LoopEvent::Repaint);
}

void CInputManager::RunPass(const std::function<void()>& after_input) {
  Paint();
  if (std::exchange(animation_pending, false)) DispatchEvent(LoopEvent::Animation);
  // A click comes as a move, a press and a release, one a pass, and a key typed after it may be
  // waiting before they have all been taken. So a key waits while the pointer brings news, and for
  // one pass more, in which the click's work that is left to the end of a pass (a page switch, the
  // end of a dialog's loop) is done: then it reaches the field, page or dialog the click chose.
  if (!PollPointer()) PollKeyboard();
  RunPeriodicHandlers();
  if (after_input) after_input();
  CViewListenerList::GetInstance().Flush();
}

bool CInputManager::PollKeyboard() {
  const std::optional<KeyRecord> read = keyboard_.ReadKey();
  if (!read) return false;
  key = *read;
  DispatchKey();
  return true;
}

void CInputManager::DispatchKey() {
  const ControlAction action = key_map_(key);
  ForEachKeyHandler([action](CFocusManager& handler) { handler.OnKey(action); });
}

bool CInputManager::PollPointer() {
  PointerSample sample;
  if (!pointer_source || IsError(pointer_source->ReadPointerState(sample))) return false;
  if (sample.wheel_up || sample.wheel_down) {
    DispatchWheel(sample.wheel_up ? efi::kScanUp : efi::kScanDown);
    return true;
  }
  const Point position{sample.x, sample.y};
  const bool moved = std::exchange(pointer_, position) != position;
  if (CView* cursor = CScreenManager::GetInstance().cursor.Get())
    cursor->SetPosition(sample.x, sample.y);
  const bool buttons_changed = DispatchButtons(sample);
  return moved || buttons_changed;
}

void CInputManager::DispatchWheel(uint16_t scan_code) {
  key.scan_code = scan_code;
  key.character = 0;
  DispatchKey();
}

bool CInputManager::DispatchButtons(const PointerSample& sample) {
  // Stored first: a handler may run a modal loop, which sees the samples that follow.
  const bool left = sample.left;
  const bool right = sample.right && !left;
  const bool left_was_held = std::exchange(left_held, left);
  const bool right_was_held = std::exchange(right_held, right);

  if (left) {
    ToMouseHandlers(left_was_held ? &MouseHandler::OnMove : &MouseHandler::OnLeftDown);
  } else if (right) {
    ToMouseHandlers(right_was_held ? &MouseHandler::OnMove : &MouseHandler::OnRightDown);
  } else if (sample.middle) {
    ToMouseHandlers(&MouseHandler::OnMiddleButton);
  }
  if (left_was_held && !left) ToMouseHandlers(&MouseHandler::OnLeftUp);
  if (right_was_held && !right) ToMouseHandlers(&MouseHandler::OnRightUp);
  if (!left && !right && !sample.middle) ToMouseHandlers(&MouseHandler::OnMove);
  return left != left_was_held || right != right_was_held || sample.middle;
}

void CInputManager::ToMouseHandlers(void (MouseHandler::*operation)(int, int)) {
  for (MouseHandler* handler : mouse_handlers_) {
    if (handler) (handler->*operation)(pointer_.x, pointer_.y);
  }
}

bool CInputManager::AddKeyHandler(CFocusManager* handler) {
  return FillFirstFree(key_handlers_, handler, std::logical_not());
}

bool CInputManager::AddMouseHandler(MouseHandler* handler) {
  return FillFirstFree(mouse_handlers_, handler, std::logical_not());
}

void CInputManager::RemoveMouseHandler(const MouseHandler* handler) {
  std::ranges::replace(mouse_handlers_, handler, nullptr);
}

void CInputManager::CancelPointerCapture() {
  CMouseDispatcher& dispatcher = CMouseDispatcher::GetInstance();
  dispatcher.CancelPress();
  for (MouseHandler*& handler : mouse_handlers_) {
    if (handler && handler != &dispatcher) std::exchange(handler, nullptr)->OnLeftUp(0, 0);
  }
}

void CInputManager::ForEachKeyHandler(const std::function<void(CFocusManager&)>& action) {
  for (CFocusManager* handler : key_handlers_) {
    if (handler) action(*handler);
  }
}

void CInputManager::BroadcastAddFocusView(CView* view, bool enabled) {
  ForEachKeyHandler([&](CFocusManager& handler) { handler.AddView(view, enabled); });
}

void CInputManager::BroadcastFocusFirst() {
  ForEachKeyHandler(&CFocusManager::FocusFirst);
}

void CInputManager::BroadcastEnsureFocus() {
  ForEachKeyHandler(&CFocusManager::EnsureFocus);
}

void CInputManager::BroadcastClearFocus() {
  ForEachKeyHandler(&CFocusManager::Clear);
}

void CInputManager::BroadcastSetFocus(CView* view) {
  ForEachKeyHandler([&](CFocusManager& handler) { handler.SetFocus(view); });
}

void CInputManager::BroadcastResetHover() {
  for (MouseHandler* handler : mouse_handlers_) {
    if (handler) handler->ResetHover();
  }
}
