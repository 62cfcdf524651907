// The ranges and option lists that go to an item's widget.
#include <algorithm>

#include "engine/ifr/accessors.h"
#include "engine/strings/hii_strings.h"
#include "frontend/items/date_fields.h"
#include "frontend/items/item_content.h"
#include "frontend/items/number_style.h"

namespace {

std::unique_ptr<ControlData> QuestionOptionsOf(ItemRecord& record) {
  LoadQuestionOptions(record);
  auto list = std::make_unique<OptionList>();
  for (const QuestionOption& option : record.option_list.options) {
    OptionEntry& entry = list->options.emplace_back();
    if (option.token != kNoToken)
      entry.text = GetHiiString(record.option_list.handle, option.token);
  }
  return list;
}

std::unique_ptr<ControlData> QuestionRangeOf(const ControlRecord& control) {
  const uint64_t minimum = GetQuestionMinimum(control.opcode);
  const uint64_t maximum = GetQuestionMaximum(control.opcode);
  if (control.type != ControlType::Numeric) return std::make_unique<LengthRange>(minimum, maximum);
  const NumberStyle style = NumberStyleOf(control);
  return std::make_unique<NumericRange>(style.value_type, minimum, maximum,
                                        GetQuestionStep(control.opcode), style.display);
}

std::unique_ptr<ControlData> QuestionControlData(ItemRecord& record) {
  const bool is_value = record.type == ItemType::QuestionValue;
  switch (record.control->type) {
    case ControlType::OneOf:
      return is_value ? QuestionOptionsOf(record) : nullptr;
    case ControlType::Numeric:
    case ControlType::String:
      return is_value ? QuestionRangeOf(*record.control) : nullptr;
    case ControlType::Password:
      return QuestionRangeOf(*record.control);
    default:
      return nullptr;
  }
}

std::unique_ptr<ControlData> RangeOfField(FieldRange range) {
  return std::make_unique<NumericRange>(ValueType::Int16, range.minimum, range.maximum, 1,
                                        DisplayFlag::SignedDecimal);
}

}  // namespace

std::unique_ptr<ControlData> BuildItemControlData(PageItem& item) {
  ItemRecord& record = *item.record;
  if (record.IsQuestion()) return QuestionControlData(record);
  if (IsDateField(record.type)) return RangeOfField(DateFieldRange(EditedDate(), record.type));
  if (IsAddressOctet(record.type)) return RangeOfField({0, MaxAddressOctet(record.type)});
  switch (record.type) {
    case ItemType::List:
    case ItemType::BrowserList:
    case ItemType::Choice:
      record.handler(record, {ItemEvent::Kind::FillList});
      return std::make_unique<OptionList>(record.options);
    case ItemType::TextEntry:
    case ItemType::PasswordEntry:
      return std::make_unique<LengthRange>(0, record.max_length);
    default:
      return nullptr;
  }
}
