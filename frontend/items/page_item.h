// Every screen is a tree of items. An item names the widget that shows it, holds that widget's
// layout properties, and owns the record that says what to show.
//
// A parent owns its children, and whoever built a page holds a Ref to its root. Everything else
// that points at an item or a record beyond one call holds a Weak. An item lives until the event
// that it is handling returns, and takes its widget off the screen when it goes.
#pragma once

#include <cstdint>
#include <vector>

#include "frontend/items/item_record.h"
#include "frontend/items/table_id.h"
#include "frontend/items/widget_type.h"
#include "gfx/control/item_property.h"
#include "gfx/view/view.h"
#include "platform/base/ref.h"
#include "widgets/values/control_data.h"
#include "widgets/values/setup_value.h"

// What ProcessItemUpdates has to bring up to date.
enum class Dirty : uint8_t {
  None = 0,
  State = 1,
  Value = 2,    // And the state.
  Full = 4,     // Also the control data and the focusability.
  Rebuild = 8,  // The widgets of the subtree are made anew.
};

struct PageItem : RefCounted {
  PageItem();
  ~PageItem() override;

  // Null until the widget is created.
  CView* View() const { return view.Get(); }
  CControl* Widget() const { return view ? view->GetControl() : nullptr; }
  // The caller knows the class from the item's widget type.
  template <typename T>
  T* WidgetAs() const {
    return static_cast<T*>(Widget());
  }

  bool Is(ItemType type) const { return record->type == type; }
  PageItem& Root();
  // Never lowers the level.
  void Raise(Dirty level);

  const Ref<ItemRecord> record;
  WidgetType widget_type = WidgetType::None;
  ValueType value_type = ValueType::None;
  DataKind data_kind = DataKind::None;
  ItemCode code;
  LayoutId layout;
  PropertyList properties;
  Dirty dirty = Dirty::Full;
  bool focusable = false;  // The widget's events are handled.

  PageItem* parent = nullptr;
  std::vector<Ref<PageItem>> children;
  Weak<CView> view;
  Ref<CView> detached_view;  // Owns the view of WidgetType::PlainView.
};

PageItem& AppendChildItem(PageItem& parent, Ref<PageItem> child);
// Destroys the child with its widgets, unless something else holds a Ref to it.
void UnlinkChildItem(PageItem& parent, PageItem& child);
void UnlinkChildItems(PageItem& parent);

// Takes the page's widgets off the screen at once, even while one of them handles an event, and
// lets go of the tree. Call it before building the page anew; a null root is fine.
void DestroyItemTree(Ref<PageItem>& root);

// The first item for which `matches` is true: `root` itself, then each child's subtree in turn.
template <typename Predicate>
PageItem* FindItem(PageItem& root, const Predicate& matches) {
  if (matches(root)) return &root;
  for (const Ref<PageItem>& child : root.children) {
    if (PageItem* found = FindItem(*child, matches)) return found;
  }
  return nullptr;
}

// `visit` may change the tree.
template <typename Visit>
void ForEachChildItem(PageItem& parent, const Visit& visit) {
  const Ref<PageItem> keep_alive(&parent);
  for (size_t i = 0; i < parent.children.size(); ++i) {
    const Ref<PageItem> child = parent.children[i];
    visit(*child);
  }
}

// The same for `root` and all below it, parents first.
template <typename Visit>
void ForEachItem(PageItem& root, const Visit& visit) {
  const Ref<PageItem> keep_alive(&root);
  visit(root);
  ForEachChildItem(root, [&](PageItem& child) { ForEachItem(child, visit); });
}

// Among the descendants only.
PageItem* FindItemById(PageItem& root, LayoutId layout);
PageItem* FindItemByCode(PageItem& root, ItemCode code);
PageItem* FindItemByRecord(PageItem& root, const ItemRecord* record);

// Change what a label, button or entry shows, from the next ProcessItemUpdates or ShowPage on.
// A text given here needs no HII string.
void SetItemText(PageItem& item, std::u16string_view text);
void SetItemString(PageItem& item, StringId string);
