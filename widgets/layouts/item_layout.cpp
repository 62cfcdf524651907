#include "widgets/layouts/item_layout.h"

void CItemLayout::OnChildAdded(CView* view, CView* child) {
  AppendItem(child);
  Layout(view);
}

void CItemLayout::OnChildRemoved(CView* view, CView* child) {
  std::erase_if(items_, [child](const Weak<CView>& item) { return !item || item == child; });
  Layout(view);
}

void CItemLayout::AppendItem(CView* item) {
  if (item) items_.emplace_back(item);
}

void CItemLayout::ApplyOrder(CView* view) {
  if (!view || items_.empty()) return;
  std::vector<CView*> order;
  for (const Weak<CView>& item : items_) {
    if (item && item->GetParent() == view) order.push_back(item.Get());
  }
  view->ReorderChildren(order);
  Layout(view);
}
