// The ordered list of views that can take the keyboard focus, and the delivery of keys. A view
// that is destroyed drops out of the list.
#pragma once

#include <span>
#include <vector>

#include "gfx/view/view.h"
#include "platform/base/keys.h"
#include "platform/base/ref.h"

enum class FocusRequest {
  Previous = 1,  // The nearest enabled view before the current one; no wrap-around.
  Next = 2,
  First = 3,  // Enabled or not.
  Last = 4,
  LastEnabled = 5,
  FirstEnabled = 6,
  Current = 7,
};

class CFocusManager {
 public:
  // The one that the mouse dispatcher made.
  static CFocusManager& GetInstance();

  // Offers the key to the focused view and then to its ancestors. Only when nothing has the focus
  // does it go to the screen manager's default key target.
  void OnKey(ControlAction action);

  // Appends the view, or only updates its flag when it is listed.
  void AddView(CView* view, bool enabled);
  void InsertAfter(CView* anchor, std::span<CView* const> views);
  void RemoveViews(CView* anchor, std::span<CView* const> views);
  // Puts the listed views in this order, at the place of the earliest.
  void Reorder(std::span<CView* const> views);
  void Clear();

  // Does nothing for a view that is not listed or is disabled.
  void SetFocus(CView* view);
  void Unfocus(CView* view);
  void FocusFirst();
  void EnsureFocus();

  // Null when there is no such view. The focus does not move.
  CView* Navigate(FocusRequest request) const;

 private:
  struct Entry {
    Weak<CView> view;
    bool enabled = true;
  };

  int IndexOf(const CView* view) const;
  bool CanFocus(const CView* view) const;
  CView* Search(int from, int step, bool enabled_only) const;
  void Erase(std::span<CView* const> views);
  // Returns false when some view has the focus again afterwards.
  bool BlurCurrent();

  std::vector<Entry> entries_;
  Weak<CView> current_;
  // The views whose Blur has not returned yet.
  std::vector<CView*> blurring_;
  // Counts the moves of the focus.
  uint64_t moves_ = 0;
};
