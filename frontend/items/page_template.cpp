#include "frontend/items/page_template.h"

#include <algorithm>

#include "frontend/items/date_fields.h"

namespace {

bool IsNumberField(ItemType type) {
  return IsDateField(type) || IsAddressOctet(type);
}

ValueType UsualValueType(const PageItemTemplate& row) {
  if (IsNumberField(row.type)) return ValueType::Int16;
  if (row.type == ItemType::PasswordEntry) return ValueType::Password;
  switch (row.widget) {
    case WidgetType::Label:
    case WidgetType::Button:
    case WidgetType::EditBox:
    case WidgetType::ListItem:
    case WidgetType::ValueText:
    case WidgetType::TreeNode:
      return ValueType::String;
    case WidgetType::ListBox:
    case WidgetType::ComboBox:
    case WidgetType::OrderedList:
      return ValueType::OneOf;
    case WidgetType::ToggleSwitch:
      return ValueType::Boolean;
    case WidgetType::LabeledImage:
      return ValueType::LiveText;
    case WidgetType::ProgressBar:
      return ValueType::Int64;
    default:
      return ValueType::None;
  }
}

DataKind UsualDataKind(const PageItemTemplate& row) {
  if (IsNumberField(row.type)) return NumericRangeKind(ValueType::Int16);
  switch (row.widget) {
    case WidgetType::EditBox:
      return DataKind::LengthRange;
    case WidgetType::ListBox:
    case WidgetType::ComboBox:
    case WidgetType::OrderedList:
      return DataKind::OptionList;
    default:
      return DataKind::None;
  }
}

}  // namespace

Ref<PageItem> MakeItem(const PageItemTemplate& row) {
  Ref<PageItem> item = MakeRef<PageItem>();
  item->widget_type = row.widget;
  item->value_type = row.value_type != ValueType::None ? row.value_type : UsualValueType(row);
  item->data_kind = UsualDataKind(row);
  item->code = row.code;
  item->layout = row.layout;
  item->focusable = row.handler || row.type != ItemType::Plain;

  ItemRecord& record = *item->record;
  record.type = row.type;
  record.handler = row.handler;
  record.string = row.string;
  record.value = row.value;
  return item;
}

PageItem& AppendItem(PageItem& parent, const PageItemTemplate& row) {
  return AppendChildItem(parent, MakeItem(row));
}

Ref<PageItem> BuildItemTree(std::span<const PageItemTemplate> rows, LayoutPropertyList layout) {
  if (rows.empty()) return nullptr;
  std::vector<Ref<PageItem>> items;
  for (const PageItemTemplate& row : rows) items.push_back(MakeItem(row));

  for (size_t i = 1; i < rows.size(); ++i) {
    const auto parent = std::ranges::find(rows, rows[i].parent, &PageItemTemplate::code);
    if (parent != rows.end()) AppendChildItem(*items[parent - rows.begin()], items[i]);
  }
  ApplyLayoutProperties(*items.front(), layout);
  return items.front();
}

std::vector<PageItemTemplate> RemoveTemplateEntries(std::span<const PageItemTemplate> rows,
                                                    std::initializer_list<ItemCode> codes) {
  std::vector<PageItemTemplate> kept;
  for (const PageItemTemplate& row : rows) {
    if (std::ranges::find(codes, row.code) == codes.end()) kept.push_back(row);
  }
  return kept;
}
