// The tables that list a page's items:
//
//   constexpr PageItemTemplate kItems[] = {
//       Item(WidgetType::Popup, Box::Root).As(ItemType::DialogRoot),
//       Item(WidgetType::Label, Box::Title).In(Box::Root).Text(StringId::Warning),
//       Item(WidgetType::Button, Box::Ok).In(Box::Root).Text(StringId::Ok).Calls(OnOk),
//   };
#pragma once

#include <initializer_list>
#include <span>
#include <vector>

#include "frontend/items/layout.h"
#include "frontend/items/page_item.h"

struct PageItemTemplate {
  template <typename T>
  constexpr PageItemTemplate With(T PageItemTemplate::* field, T new_value) const {
    PageItemTemplate row = *this;
    row.*field = new_value;
    return row;
  }

  constexpr PageItemTemplate In(ItemCode item) const {
    return With(&PageItemTemplate::parent, item);
  }
  constexpr PageItemTemplate As(ItemType item_type) const {
    return With(&PageItemTemplate::type, item_type);
  }
  constexpr PageItemTemplate Text(StringId id) const { return With(&PageItemTemplate::string, id); }
  constexpr PageItemTemplate Calls(ItemHandler function) const {
    return With(&PageItemTemplate::handler, function);
  }
  // For items that share a layout group.
  constexpr PageItemTemplate Layout(LayoutId id) const {
    return With(&PageItemTemplate::layout, id);
  }
  // The record's `value`, by which one handler tells several items apart.
  constexpr PageItemTemplate Value(auto number) const {
    return With(&PageItemTemplate::value, static_cast<uint32_t>(number));
  }
  // Only where the usual value type of the widget and item type does not do.
  constexpr PageItemTemplate Shows(ValueType shown) const {
    return With(&PageItemTemplate::value_type, shown);
  }

  WidgetType widget = WidgetType::None;
  ItemCode code;
  ItemCode parent;
  LayoutId layout;
  ValueType value_type = ValueType::None;
  uint32_t value = 0;
  StringId string{};
  ItemType type = ItemType::Plain;
  ItemHandler handler;
};

// A row whose item code and layout id are both `id`, an enumerator other than 0.
constexpr PageItemTemplate Item(WidgetType widget, auto id) {
  PageItemTemplate row;
  row.widget = widget;
  row.code = id;
  row.layout = id;
  return row;
}

// The first row is the root. Each other row goes under the first item that has its parent's code,
// in table order; one whose parent is not in the table is left out.
Ref<PageItem> BuildItemTree(std::span<const PageItemTemplate> rows, LayoutPropertyList layout);

// For items that are made at run time. The row's parent code is not used; apply the layout list
// afterwards.
Ref<PageItem> MakeItem(const PageItemTemplate& row);
PageItem& AppendItem(PageItem& parent, const PageItemTemplate& row);

// The table without the rows of these codes, for what a board does not have.
std::vector<PageItemTemplate> RemoveTemplateEntries(std::span<const PageItemTemplate> rows,
                                                    std::initializer_list<ItemCode> codes);
