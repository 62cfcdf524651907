/*
 * Works out what an item shows and whether it can be used. GetItemContent picks the source by the
 * item's type: the edited date, the record's own value, text or order, or the question behind it.
 * No result means that there is nothing to show, which differs from an empty text. Getting the
 * content of a one-of question can also write: a value that matches none of its options is
 * repaired on the way.
 */
#include "frontend/items/item_content.h"

#include <algorithm>

#include "engine/base/model.h"
#include "engine/base/value_cache.h"
#include "engine/boot/boot_names.h"
#include "engine/ifr/accessors.h"
#include "engine/model/conditions.h"
#include "engine/strings/hii_strings.h"
#include "engine/values/date_time.h"
#include "frontend/board/live_values.h"
#include "frontend/items/date_fields.h"
#include "frontend/items/pages.h"
#include "platform/base/calendar.h"
#include "platform/base/text.h"

namespace {

std::u16string ControlString(const ControlRecord& control, uint16_t token) {
  // The handle is used only while the control is live. A missing token, a dead control and an
  // unknown string alike give an empty text.
  if (token == 0 || token == kNoToken || !control.IsLive()) return {};
  return GetHiiString(control.handle, token).value_or(u"");
}

// The result is the place in the list, not the option's value. No value and an unlisted value give
// the same answer.
std::optional<size_t> FindOption(const QuestionOptions& list, std::optional<uint64_t> value) {
  if (!value) return std::nullopt;
  const auto found = std::ranges::find(list.options, *value, &QuestionOption::value);
  if (found == list.options.end()) return std::nullopt;
  return found - list.options.begin();
}

// Gives a one-of whose value is none of its options the default, or else the smallest one.
size_t RepairOneOf(const ControlRecord& control, const QuestionOptions& list) {
  std::optional<size_t> position;
  if (control.DefaultWidth() != 0) {
    // The default may itself be missing from the options; the search then finds nothing and the
    // smallest value is taken.
    position = FindOption(list, GetControlNumber(control, ValueSource::OptimizedDefaults));
  }
  if (!position) {
    // The options must not be empty, as the position found is used at once; SelectedOption checks
    // that first.
    position =
        std::ranges::min_element(list.options, {}, &QuestionOption::value) - list.options.begin();
  }
  // Written back so that the stored value agrees with what is shown. With options 3, 1 and 7, a
  // value of 5 and no default, 1 is stored and position 1 returned.
  SetControlNumber(control, list.options[*position].value);
  return *position;
}

std::optional<size_t> SelectedOption(ItemRecord& record) {
  const ControlRecord& control = *record.control;
  const ConditionResult condition = EvaluateControlConditions(control);
  // Comes before the options are loaded, so a suppressed question is neither shown nor repaired.
  if (condition == ConditionResult::Suppressed) return std::nullopt;
  LoadQuestionOptions(record);
  if (record.option_list.options.empty()) return std::nullopt;

  const uint32_t variable = control.variable_index;
  // A deletion list shows its first entry without looking at a current value.
  if (IsDeletionList(variable)) return 0;
  if (const auto position = FindOption(record.option_list, GetControlNumber(control))) {
    return position;
  }
  // The order variables keep their value when it matches no option. They show the first entry,
  // since a repair would overwrite the order.
  if (variable == VariableIndex::BootOrder || variable == VariableIndex::DriverOrder) return 0;
  return RepairOneOf(control, record.option_list);
}

std::optional<Bytes> DateTimeContent(const ControlRecord& control) {
  // The clock supplies the starting time, or zeros if it cannot be read, before the question's own
  // value is asked for.
  efi::Time time = ReadClock().value_or(efi::Time{});
  if (IsError(GetDateTimeValue(control, time))) return std::nullopt;
  return TimeValue(time);
}

std::optional<Bytes> QuestionValueContent(ItemRecord& record) {
  const ControlRecord& control = *record.control;
  switch (control.type) {
    case ControlType::Text:
      // A text item's value is its second string; the first is its prompt.
      return TextValue(ControlString(control, GetSecondTextToken(control.opcode)));
    case ControlType::Date:
    case ControlType::Time:
      return DateTimeContent(control);
    case ControlType::OneOf: {
      // The content is the position within option_list, which SelectedOption has just loaded, so
      // the two belong together.
      const std::optional<size_t> position = SelectedOption(record);
      return position ? std::optional(NumberValue(*position)) : std::nullopt;
    }
    case ControlType::Numeric:
    case ControlType::Checkbox:
      return GetControlValue(control);
    case ControlType::String: {
      const std::optional<Bytes> value = GetControlValue(control);
      return value ? std::optional(TextValue(Ucs2FromBytes(*value))) : std::nullopt;
    }
    case ControlType::Password:
      // The buffer is zero-filled and as long as the field allows plus a terminator, whatever the
      // length of the password.
      return Bytes(control.value_width + sizeof(char16_t));  // A password is never shown.
    default:
      return std::nullopt;
  }
}

std::optional<std::u16string> ItemText(const ItemRecord& record) {
  // A text set on the record goes before anything its type would give, even if it is empty.
  if (record.text) return record.text;
  switch (record.type) {
    case ItemType::QuestionPrompt:
    case ItemType::QuestionTitle:
      return QuestionPromptText(*record.control);
    case ItemType::QuestionHelp:
      return QuestionHelpText(*record.control);
    case ItemType::TreeItem:
      return StripColorEscapes(QuestionPromptText(*record.control));
    case ItemType::LiveValue:
      // Gives no content, rather than an empty text, when the page on show is not the one that the
      // value belongs to.
      if (!IsSetupForm(Pages().current_page_number, record.form_id)) return std::nullopt;
      return FormatLiveValue(record.control->prompt_token, record.live_value);
    case ItemType::FormTab: {
      const PageRecord* page = GetPageRecord(record.page_number);
      // A page that is not found gives an empty title, so the tab still has content.
      return page ? PageTitle(*page) : u"";
    }
    case ItemType::BackButton:
      return BuildPageTitlePath(record.page_number);
    case ItemType::BootOption: {
      const BootOption* option = FindBootOption(static_cast<uint16_t>(record.value));
      return option ? GetBootOptionName(*option) : u"";
    }
    default:
      if (record.string == StringId{}) return std::nullopt;
      return EngineString(record.string);
  }
}

}  // namespace

std::optional<Bytes> GetItemContent(ItemRecord& record) {
  // Asked before the switch because the date fields are a run of types. They show the date being
  // edited, not the clock.
  if (IsDateField(record.type)) return NumberValue(ReadDateField(EditedDate(), record.type));
  switch (record.type) {
    case ItemType::QuestionValue:
      return QuestionValueContent(record);
    case ItemType::List:
    case ItemType::BrowserList:
    case ItemType::Choice:
    case ItemType::Switch:
    case ItemType::FirstAddressOctet:
    case ItemType::AddressOctet:
      return NumberValue(record.value);
    case ItemType::TextEntry:
    case ItemType::PasswordEntry:
      return TextValue(record.text ? std::u16string_view(*record.text) : u"");
    case ItemType::OrderList:
    case ItemType::BootOrderList:
      // The order is handed over as the raw bytes of its elements, in their present sequence.
      return ToVector(ElementBytes(record.order));
    default: {
      const std::optional<std::u16string> text = ItemText(record);
      return text ? std::optional(TextValue(*text)) : std::nullopt;
    }
  }
}

// An item without a question is always usable. Suppression goes first, so a read-only question
// that is suppressed is hidden and not merely disabled.
ControlState EvaluateItemCondition(const ItemRecord& record) {
  if (!record.control) return ControlState::Normal;
  switch (EvaluateControlConditions(*record.control)) {
    case ConditionResult::Suppressed:
      return ControlState::Hidden;
    case ConditionResult::GreyedOut:
      return ControlState::Disabled;
    default:
      return record.control->Has(ControlRecord::kReadOnly) ? ControlState::Disabled
                                                           : ControlState::Normal;
  }
}

void LoadQuestionOptions(ItemRecord& record) {
  // A record without a question gets an empty list, which also clears options left from before.
  record.option_list = record.control ? GetOptionList(*record.control) : QuestionOptions();
}

std::u16string QuestionPromptText(const ControlRecord& control) {
  return ControlString(control, control.prompt_token);
}

std::u16string QuestionHelpText(const ControlRecord& control) {
  return ControlString(control, control.help_token);
}
