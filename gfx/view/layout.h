// The object that places the children of a view.
#pragma once

#include "platform/base/ref.h"

class CView;

class CLayout : public RefCounted {
 public:
  // Runs PlaceChildren. Moving a child asks for the layout again; that request does not nest but
  // makes the running layout repeat.
  void Layout(CView* view);

  // `child` may belong to a widget that is still being constructed: only its CWidget part exists,
  // without the content view.
  virtual void OnChildAdded(CView* /*view*/, CView* /*child*/) {}
  // `child` is already unlinked, and lives until this returns.
  virtual void OnChildRemoved(CView* /*view*/, CView* /*child*/) {}

  // Each layout class defines which of these it uses.
  virtual void SetLeftMargin(int /*pixels*/) {}
  virtual void SetTopMargin(int /*pixels*/) {}
  virtual void SetRightMargin(int /*pixels*/) {}
  virtual void SetBottomMargin(int /*pixels*/) {}
  virtual void SetOrientation(bool /*column*/) {}
  virtual void SetStart(int /*pixels*/) {}
  virtual void SetGap(int /*pixels*/) {}
  virtual void AppendItem(CView* /*item*/) {}
  // Puts the children of `view` back into the order of the items.
  virtual void ApplyOrder(CView* /*view*/) {}

 protected:
  virtual void PlaceChildren(CView* view) = 0;

 private:
  bool running_ = false;
  bool repeat_ = false;
};
