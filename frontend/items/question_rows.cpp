#include "frontend/items/question_rows.h"

#include <algorithm>

#include "engine/base/model.h"
#include "engine/ifr/accessors.h"
#include "engine/model/special_controls.h"
#include "frontend/items/item_actions.h"
#include "frontend/items/item_content.h"
#include "frontend/items/number_style.h"
#include "frontend/items/repeated_controls.h"
#include "frontend/items/timed_refresh.h"

namespace {

struct ControlStyleRow {
  ControlType type;
  WidgetType widget;
  RowLayout layout;
  ValueType value_type;
  DataKind data_kind;
  bool focusable;
};

// clang-format off
constexpr ControlStyleRow kControlStyles[] = {
  {ControlType::Ref,      WidgetType::Label,        RowLayout::PromptButton, ValueType::String,   DataKind::LengthRange, true},
  {ControlType::Action,   WidgetType::Label,        RowLayout::PromptButton, ValueType::String,   DataKind::LengthRange, true},
  {ControlType::Label,    WidgetType::Label,        RowLayout::Prompt,       ValueType::String,   DataKind::LengthRange, false},
  {ControlType::Text,     WidgetType::Label,        RowLayout::TextValue,    ValueType::String,   DataKind::None,        false},
  {ControlType::Date,     WidgetType::DatePicker,   RowLayout::DatePicker,   ValueType::Date,     DataKind::LengthRange, true},
  {ControlType::Time,     WidgetType::TimePicker,   RowLayout::TimePicker,   ValueType::Time,     DataKind::LengthRange, true},
  {ControlType::OneOf,    WidgetType::ComboBox,     RowLayout::ComboBox,     ValueType::OneOf,    DataKind::OptionList,  true},
  {ControlType::Checkbox, WidgetType::ToggleSwitch, RowLayout::Switch,       ValueType::Boolean,  DataKind::None,        true},
  {ControlType::Numeric,  WidgetType::EditBox,      RowLayout::EditBox,      ValueType::None,     DataKind::None,        true},
  {ControlType::Password, WidgetType::EditBox,      RowLayout::PasswordBox,  ValueType::Password, DataKind::LengthRange, true},
  {ControlType::String,   WidgetType::EditBox,      RowLayout::EditBox,      ValueType::String,   DataKind::LengthRange, true},
};
// clang-format on

RowLayout PromptLayout(const ControlRecord& control) {
  if (control.opcode.Is(ifr::Op::Subtitle)) return RowLayout::SubtitleOpcodePrompt;
  switch (control.type) {
    case ControlType::Ref:
      return RowLayout::PromptButton;
    case ControlType::Text:
      return RowLayout::TextPrompt;
    case ControlType::Checkbox:
      return RowLayout::SwitchPrompt;
    case ControlType::OneOf:
      return RowLayout::ComboBoxPrompt;
    default:
      return RowLayout::Prompt;
  }
}

bool IsRowOf(const PageItem& item, const ControlRecord& control) {
  return item.record->control && item.record->control->SameOrigin(control);
}

// Whether rows built from the two would be alike.
bool IsSameCopy(const ControlRecord& a, const ControlRecord& b) {
  return a.handle == b.handle && a.value_offset == b.value_offset && a.dest_page == b.dest_page &&
         a.help_token == b.help_token &&
         GetSpecialControlParameter(a) == GetSpecialControlParameter(b) &&
         SameBytes(a.opcode.BytesWithScope(), b.opcode.BytesWithScope());
}

// Returns whether the rows were replaced.
bool UpdateRepeatedRows(PageItem& container, const ControlRecord& control) {
  const std::vector<ControlRecord> copies = ExpandRepeatedControl(control);
  std::vector<Ref<PageItem>> old_rows;
  for (const Ref<PageItem>& row : container.children) {
    if (IsRowOf(*row, control)) old_rows.push_back(row);
  }
  const auto shows = [](const Ref<PageItem>& row, const ControlRecord& copy) {
    return IsSameCopy(*row->record->control, copy);
  };
  if (std::ranges::equal(old_rows, copies, shows)) return false;

  for (const Ref<PageItem>& row : old_rows) UnlinkChildItem(container, *row);
  std::vector<Ref<PageItem>>& rows = container.children;
  const auto follows = [&](const Ref<PageItem>& row) {
    return row->record->control && row->record->control->position > control.position;
  };
  const ptrdiff_t place = std::ranges::find_if(rows, follows) - rows.begin();
  for (const ControlRecord& copy : copies) {
    ApplyLayoutProperties(BuildQuestionRow(container, copy), QuestionRowLayouts());
  }
  std::rotate(rows.begin() + place, rows.end() - std::ssize(copies), rows.end());
  return true;
}

// A link may lead elsewhere once form sets have come or gone.
void RebindLinks(PageItem& container) {
  ForEachItem(container, [&](PageItem& item) {
    std::optional<ControlRecord>& held = item.record->control;
    if (!held || !held->IsLink() || held->own_opcodes) return;
    const ControlRecord* control = GetPageControl(held->page_number, held->position);
    if (control && control->SameOrigin(*held)) held = *control;
  });
}

void MarkChangedContent(PageItem& item) {
  const std::optional<Bytes> content = GetItemContent(*item.record);
  if (!content) return;
  // The options of a one-of may change while its position stays.
  if (item.layout == RowLayout::ComboBox) item.Raise(Dirty::Full);
  if (*content != item.record->content) item.Raise(Dirty::Value);
}

}  // namespace

bool IsOrdinaryValueQuestion(const ControlRecord& control) {
  constexpr ControlType kTypes[] = {ControlType::OneOf, ControlType::Checkbox, ControlType::Numeric,
                                    ControlType::String};
  return std::ranges::count(kTypes, control.type) &&
         GetSpecialControlParameter(control) == kNotSpecial;
}

Ref<PageItem> MakeQuestionItem(ItemType type, const ControlRecord& control, WidgetType widget,
                               LayoutId layout) {
  Ref<PageItem> item = MakeRef<PageItem>();
  item->record->type = type;
  item->record->control = control;
  item->widget_type = widget;
  item->layout = layout;
  return item;
}

PageItem& AppendRowItem(PageItem& container, const ControlRecord& control) {
  Ref<PageItem> row = MakeQuestionItem(ItemType::Row, control, WidgetType::Tile, RowLayout::Row);
  row->record->handler = ShowItemHelp;
  row->focusable = true;
  return AppendChildItem(container, std::move(row));
}

PageItem& AppendPromptItem(PageItem& row, const ControlRecord& control) {
  const bool is_link = control.type == ControlType::Ref;
  Ref<PageItem> prompt =
      MakeQuestionItem(ItemType::QuestionPrompt, control,
                       is_link ? WidgetType::Button : WidgetType::Label, PromptLayout(control));
  prompt->value_type = ValueType::String;
  prompt->data_kind = DataKind::LengthRange;
  prompt->focusable = is_link;
  return AppendChildItem(row, std::move(prompt));
}

PageItem& AppendValueItem(PageItem& row, const ControlRecord& control) {
  Ref<PageItem> value = MakeQuestionItem(ItemType::QuestionValue, control, WidgetType::None, {});
  AssignControlStyle(*value, control);
  StartTimedRefresh(*value->record);
  return AppendChildItem(row, std::move(value));
}

PageItem& BuildQuestionRow(PageItem& container, const ControlRecord& control) {
  PageItem& row = AppendRowItem(container, control);
  AppendPromptItem(row, control);
  if (control.type != ControlType::Ref && !control.opcode.Is(ifr::Op::Subtitle)) {
    AppendValueItem(row, control);
  }
  return row;
}

void AssignControlStyle(PageItem& item, const ControlRecord& control) {
  const auto style = std::ranges::find(kControlStyles, control.type, &ControlStyleRow::type);
  if (style == std::end(kControlStyles)) return;
  item.widget_type = style->widget;
  item.layout = style->layout;
  item.value_type = style->value_type;
  item.data_kind = style->data_kind;
  item.focusable = style->focusable;
  item.Raise(Dirty::Full);
  if (control.type == ControlType::Numeric) {
    item.value_type = NumberStyleOf(control).value_type;
    item.data_kind = NumericRangeKind(item.value_type);
  }
}

void BuildControlRows(PageItem& container, const ControlRecord& control) {
  for (const ControlRecord& copy : ExpandRepeatedControl(control))
    BuildQuestionRow(container, copy);
}

void UpdateFormRows(PageItem& form_page) {
  const PageRecord* page = GetPageRecord(form_page.record->page_number);
  const Ref<PageItem> container =
      FindItem(form_page, [](PageItem& item) { return item.Is(ItemType::FormContainer); });
  if (!page || !container) return;

  RebindLinks(*container);
  for (size_t i = 0; const ControlRecord* control = GetPageControl(page->page_number, i); ++i) {
    if (GetSpecialControlParameter(*control) != kEveryElement) continue;
    if (UpdateRepeatedRows(*container, *control)) container->Raise(Dirty::Rebuild);
  }
}

PageItem* FindFormContainer(PageItem& item) {
  if (item.Is(ItemType::FormContainer)) return &item;
  for (const Ref<PageItem>& child : item.children) {
    if (child->View() && !child->View()->GetVisible()) continue;
    if (PageItem* container = FindFormContainer(*child)) return container;
  }
  return nullptr;
}

void ReevaluateRowConditions(PageItem& row, bool prompts) {
  if (!row.Is(ItemType::Row) || !row.record->control) return;
  const ControlState condition = EvaluateItemCondition(*row.record);
  ForEachItem(row, [&](PageItem& item) {
    if (item.record->control && item.record->condition != condition) item.Raise(Dirty::State);
    if (item.Is(ItemType::QuestionValue) || (prompts && item.Is(ItemType::QuestionPrompt))) {
      MarkChangedContent(item);
    }
  });
}

void ReevaluatePageConditions(PageItem& root) {
  ForEachItem(root, [](PageItem& item) {
    if (item.View()) ReevaluateRowConditions(item, true);
  });
}
