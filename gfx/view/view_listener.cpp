#include "gfx/view/view_listener.h"

#include <algorithm>

#include "gfx/view/view.h"

namespace {

// A listener that marks itself again would otherwise hold the loop for ever. What is still marked
// after these rounds runs in the next pass.
constexpr int kMaxRounds = 16;

}  // namespace

CViewListener::CViewListener(CView* owner, std::function<void()> action)
    : owner_(owner),
      action_(std::move(action)),
      serial_(CViewListenerList::GetInstance().next_serial_++) {}

CViewListener::~CViewListener() = default;

void CViewListener::MarkPending() {
  if (!std::exchange(pending_, true)) CViewListenerList::GetInstance().pending_.emplace_back(this);
}

void CViewListener::OnViewChanged() {
  if (!owner_) return;
  const KeepAlive keep_alive(owner_.Get());
  action_();
}

void CViewListenerList::Flush() {
  for (int rounds = 0; rounds < kMaxRounds && !pending_.empty(); ++rounds) {
    std::vector<Weak<CViewListener>> round = std::exchange(pending_, {});
    std::erase(round, nullptr);
    std::ranges::sort(round, std::greater(),
                      [](const auto& listener) { return listener->serial_; });
    for (const Weak<CViewListener>& entry : round) {
      const Ref<CViewListener> listener = entry.Lock();
      if (!listener) continue;
      listener->pending_ = false;
      listener->OnViewChanged();
    }
  }
}
