#include "gfx/input/focus_manager.h"

#include <algorithm>

#include "gfx/input/input_manager.h"
#include "gfx/input/mouse_dispatcher.h"
#include "gfx/screen/screen_manager.h"

namespace {

constexpr int kNotListed = -1;

bool Includes(std::span<CView* const> views, const CView* view) {
  return std::ranges::find(views, view) != views.end();
}

}  // namespace

void CFocusManager::OnKey(ControlAction action) {
  CView* focused = current_.Get();
  if (!focused) {
    CView* fallback = CScreenManager::GetInstance().default_key_target.Get();
    const KeepAlive keep_alive(fallback);
    if (fallback) fallback->OnKey(action);
    return;
  }

  CView* target = focused->GetForwardKeys() ? Search(IndexOf(focused) + 1, 1, false) : focused;
  const KeepAlive keep_focused(focused);
  const KeepAlive keep_target(target);
  if (target && target->OnKey(action)) return;
  for (Ref<CView> ancestor = focused->GetParent(); ancestor; ancestor = ancestor->GetParent()) {
    if (ancestor->OnKey(action)) return;
  }
}

int CFocusManager::IndexOf(const CView* view) const {
  if (!view) return kNotListed;
  int index = static_cast<int>(entries_.size()) - 1;
  while (index != kNotListed && entries_[index].view != view) --index;
  return index;
}

bool CFocusManager::CanFocus(const CView* view) const {
  const int index = IndexOf(view);
  return index != kNotListed && entries_[index].enabled;
}

CView* CFocusManager::Search(int from, int step, bool enabled_only) const {
  for (int index = from; index >= 0 && index < std::ssize(entries_); index += step) {
    const Entry& entry = entries_[index];
    if (entry.view && (entry.enabled || !enabled_only)) return entry.view.Get();
  }
  return nullptr;
}

void CFocusManager::Erase(std::span<CView* const> views) {
  std::erase_if(entries_, [&](const Entry& entry) {
    return !entry.view || Includes(views, entry.view.Get());
  });
}

void CFocusManager::AddView(CView* view, bool enabled) {
  if (const int index = IndexOf(view); index != kNotListed) {
    entries_[index].enabled = enabled;
  } else if (view) {
    entries_.emplace_back(view, enabled);
  }
}

void CFocusManager::InsertAfter(CView* anchor, std::span<CView* const> views) {
  if (IndexOf(anchor) == kNotListed || Includes(views, anchor)) return;
  Erase(views);
  auto place = entries_.begin() + IndexOf(anchor);
  for (CView* view : views) place = entries_.insert(place + 1, Entry{view, true});
}

void CFocusManager::RemoveViews(CView* anchor, std::span<CView* const> views) {
  if (IndexOf(anchor) == kNotListed) return;
  Erase(views);
  if (IndexOf(current_.Get()) == kNotListed) current_ = nullptr;
}

void CFocusManager::Reorder(std::span<CView* const> views) {
  Erase({});
  std::vector<Entry> run;
  int first = static_cast<int>(entries_.size());
  for (const CView* view : views) {
    const int index = IndexOf(view);
    if (index == kNotListed) continue;
    first = std::min(first, index);
    run.push_back(entries_[index]);
  }
  Erase(views);
  entries_.insert(entries_.begin() + first, run.begin(), run.end());
}

// OnBlur may open a dialog, which empties and refills the list and moves the focus about.
bool CFocusManager::BlurCurrent() {
  CView* view = current_.Get();
  if (!view || Includes(blurring_, view)) {
    current_ = nullptr;
    return true;
  }

  const KeepAlive keep_alive(view);
  const uint64_t moves_before = moves_;
  blurring_.push_back(view);
  view->Blur();
  blurring_.pop_back();
  if (moves_ == moves_before) current_ = nullptr;
  return !current_;
}

void CFocusManager::SetFocus(CView* view) {
  if (!CanFocus(view)) return;
  const KeepAlive keep_alive(view);
  const Ref<CView> previous = current_.Lock();
  if (!BlurCurrent() && current_ == previous.Get()) {
    // It took the focus back from inside its own OnBlur, and has yet to learn that.
    previous->Focus();
    return;
  }
  if (!CanFocus(view) || !BlurCurrent() || !CanFocus(view)) return;

  current_ = view;
  ++moves_;
  if (!Includes(blurring_, view)) view->Focus();
}

void CFocusManager::Unfocus(CView* view) {
  if (!view || current_ != view) return;
  BlurCurrent();
  if (current_ == view) current_ = nullptr;
}

void CFocusManager::Clear() {
  if (!CInputManager::GetInstance().exit) {
    Unfocus(current_.Get());
    // Its OnBlur may have focused another view.
    Unfocus(current_.Get());
  }
  entries_.clear();
  current_ = nullptr;
}

void CFocusManager::FocusFirst() {
  SetFocus(Navigate(FocusRequest::FirstEnabled));
}

void CFocusManager::EnsureFocus() {
  if (!CanFocus(current_.Get())) FocusFirst();
}

CView* CFocusManager::Navigate(FocusRequest request) const {
  const int last = static_cast<int>(entries_.size()) - 1;
  switch (request) {
    case FocusRequest::Previous:
      return current_ ? Search(IndexOf(current_.Get()) - 1, -1, true) : nullptr;
    case FocusRequest::Next:
      return current_ ? Search(IndexOf(current_.Get()) + 1, 1, true) : nullptr;
    case FocusRequest::First:
      return Search(0, 1, false);
    case FocusRequest::Last:
      return Search(last, -1, false);
    case FocusRequest::LastEnabled:
      return Search(last, -1, true);
    case FocusRequest::FirstEnabled:
      return Search(0, 1, true);
    case FocusRequest::Current:
      return current_.Get();
  }
  return nullptr;
}

CFocusManager& CFocusManager::GetInstance() {
  return CMouseDispatcher::GetInstance().FocusManager();
}
