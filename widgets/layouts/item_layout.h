// The base of the layouts that remember the order in which their children were added, so that a
// child that was raised for a while (a row with an open drop-down) can go back to its place.
#pragma once

#include <vector>

#include "gfx/view/layout.h"
#include "gfx/view/view.h"

class CItemLayout : public CLayout {
 public:
  void OnChildAdded(CView* view, CView* child) override;
  void OnChildRemoved(CView* view, CView* child) override;
  void AppendItem(CView* item) override;
  // Children that are not items end up ahead of the items.
  void ApplyOrder(CView* view) override;

 private:
  std::vector<Weak<CView>> items_;
};
