/*
 * Report splits a device's report into waiting states, a move first, then a button change, then
 * wheel notches, and Advance makes one of them current per poll.
 */
#include "board/pointer/pointer_queue.h"

#include <cstdlib>

namespace {

constexpr size_t kMaxWaiting = 256;

}  // namespace

void PointerQueue::Report(const PointerState& state, int notches) {
  if (state.x != latest_.x || state.y != latest_.y) {
    latest_.x = state.x;
    latest_.y = state.y;
    // A slow poller gets the newest position rather than the whole way there.
    if (last_waiting_is_move_ && !waiting_.empty()) waiting_.pop_back();
    Push(latest_.code);
    // Set after Push, which clears it.
    last_waiting_is_move_ = true;
  }
  if (state.code != latest_.code) {
    latest_.code = state.code;
    Push(latest_.code);
  }
  for (int i = 0; i < std::abs(notches); ++i) {
    Push(notches > 0 ? MouseButtonCode::WheelUp : MouseButtonCode::WheelDown);
    // The plain code after each notch keeps notches apart: two upward give WheelUp, None, WheelUp,
    // None.
    Push(latest_.code);
  }
}

void PointerQueue::Push(MouseButtonCode code) {
  if (waiting_.size() == kMaxWaiting) waiting_.pop_front();
  waiting_.push_back({latest_.x, latest_.y, code});
  last_waiting_is_move_ = false;
}

void PointerQueue::Advance() {
  if (waiting_.empty()) return;
  current_ = waiting_.front();
  waiting_.pop_front();
}

void PointerQueue::SkipToLatest() {
  waiting_.clear();
  current_ = latest_;
}
