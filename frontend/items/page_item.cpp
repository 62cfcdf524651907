#include "frontend/items/page_item.h"

#include <algorithm>

#include "frontend/items/item_widgets.h"
#include "platform/base/text.h"

PageItem::PageItem() : record(MakeRef<ItemRecord>()) {
  record->item = this;
}

PageItem::~PageItem() {
  DestroyItemWidgets(*this);
  record->item = nullptr;
  for (const Ref<PageItem>& child : children) child->parent = nullptr;
}

PageItem& PageItem::Root() {
  return parent ? parent->Root() : *this;
}

void PageItem::Raise(Dirty level) {
  dirty = std::max(dirty, level);
}

PageItem& AppendChildItem(PageItem& parent, Ref<PageItem> child) {
  child->parent = &parent;
  return *parent.children.emplace_back(std::move(child));
}

void UnlinkChildItem(PageItem& parent, PageItem& child) {
  if (child.parent != &parent) return;
  const Ref<PageItem> unlinked(&child);
  std::erase(parent.children, unlinked);
  child.parent = nullptr;
  DestroyItemWidgets(child);
}

void UnlinkChildItems(PageItem& parent) {
  for (const Ref<PageItem>& child : std::exchange(parent.children, {})) {
    child->parent = nullptr;
    DestroyItemWidgets(*child);
  }
}

void DestroyItemTree(Ref<PageItem>& root) {
  if (const Ref<PageItem> tree = std::exchange(root, nullptr)) DestroyItemWidgets(*tree);
}

PageItem* FindItemById(PageItem& root, LayoutId layout) {
  return FindItem(root, [&](PageItem& item) { return &item != &root && item.layout == layout; });
}

PageItem* FindItemByCode(PageItem& root, ItemCode code) {
  return FindItem(root, [&](PageItem& item) { return item.code == code; });
}

PageItem* FindItemByRecord(PageItem& root, const ItemRecord* record) {
  if (!record) return nullptr;
  for (PageItem* item = record->item; item; item = item->parent) {
    if (item == &root) return record->item;
  }
  return nullptr;
}

void SetItemText(PageItem& item, std::u16string_view text) {
  if (item.record->text == text) return;
  std::u16string copy(text);
  if (item.record->text) WipeAndFreeString(*item.record->text);
  item.record->text = std::move(copy);
  item.Raise(Dirty::Value);
}

void SetItemString(PageItem& item, StringId string) {
  item.record->text.reset();
  item.record->string = string;
  item.Raise(Dirty::Value);
}
