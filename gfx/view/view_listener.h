// Deferred change notifications: a view only marks its listeners, and the loop runs them once per
// pass.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "gfx/run/run_part.h"
#include "platform/base/ref.h"

class CView;

// A listener is marked by every change that shares a bit with its mask.
struct ViewChange {
  static constexpr uint32_t kX = 1;
  static constexpr uint32_t kY = 2;
  static constexpr uint32_t kWidth = 4;
  static constexpr uint32_t kHeight = 8;
  static constexpr uint32_t kContent = 16;
  static constexpr uint32_t kBroughtToFront = kContent | kX;
  static constexpr uint32_t kLayout = kContent | kY;
};

class CViewListener : public RefCounted {
 public:
  // Runs `action` after a change, for as long as the view `owner` lives. The action may therefore
  // capture the delegate of `owner`.
  CViewListener(CView* owner, std::function<void()> action);
  ~CViewListener() override;

  void MarkPending();
  void OnViewChanged();

 private:
  friend class CViewListenerList;

  Weak<CView> owner_;
  std::function<void()> action_;
  uint64_t serial_;
  bool pending_ = false;
};

class CViewListenerList {
 public:
  static CViewListenerList& GetInstance() { return RunPart<CViewListenerList>::Get(); }

  // Runs the marked listeners, the newest first, until none is marked or a few rounds have run.
  void Flush();

 private:
  friend class CViewListener;

  std::vector<Weak<CViewListener>> pending_;
  uint64_t next_serial_ = 0;
};
