#include "frontend/items/value_changes.h"

#include "engine/base/value_cache.h"
#include "engine/boot/option_deletion.h"
#include "engine/model/callbacks.h"
#include "engine/strings/hii_strings.h"
#include "engine/strings/string_tokens.h"
#include "engine/values/date_time.h"
#include "frontend/items/item_actions.h"
#include "frontend/items/item_widgets.h"
#include "frontend/items/pages.h"
#include "frontend/items/special_controls.h"
#include "frontend/items/timed_refresh.h"
#include "frontend/session/screen_lease.h"
#include "platform/base/calendar.h"
#include "platform/base/scope.h"
#include "platform/base/text.h"

namespace {

Status CallOwner(const ControlRecord& control) {
  if (!control.IsInteractive()) return Status::Success;
  const Status status = InvokeFormCallback(control, FormEvent::Change);
  // The driver may have put up a console popup of its own.
  ReclaimScreen();
  return status;
}

// Returns whether the new value holds.
bool ChangeValue(const ControlRecord& control, ByteView value) {
  SaveOldQuestionValue(control);
  if (IsError(SetControlValue(control, value)) || IsRefusal(CallOwner(control))) return false;
  if (control.Has(ControlRecord::kResetRequired)) Values().reset_needed = true;
  return true;
}

// It is no step in the history of the favourites.
void ReenterCurrentForm() {
  if (Pages().favorites_mode) Pages().history_direction = HistoryDirection::Stay;
  GotoForm(Pages().current_page_number);
}

void FollowLink(const ItemRecord& record, ControlRecord control) {
  const bool handled = ExecuteSpecialControl(control);
  if (control.dest_page == kNoPage) return;
  if (!control.IsInteractive()) {
    if (!handled) GotoForm(control.dest_page);
    return;
  }

  const uint16_t page_before = Pages().current_page_number;
  BindPopupToItem(&record);
  const Status status = CallOwner(control);
  BindPopupToItem(nullptr);
  // The driver may have asked for another form, or for a confirmation.
  if (Pages().current_page_number != page_before || !IsCurrentPageShown()) return;
  if (status != Status::Success && status != Status::Unsupported) return ReenterCurrentForm();
  GotoForm(control.dest_page);
}

void ChangeDateTime(const ControlRecord& control, const efi::Time& chosen) {
  efi::Time time = ReadClock().value_or(chosen);
  if (control.type == ControlType::Date) {
    time.year = chosen.year;
    time.month = chosen.month;
    time.day = chosen.day;
  } else {
    time.hour = chosen.hour;
    time.minute = chosen.minute;
    time.second = chosen.second;
  }
  SaveOldQuestionValue(control);
  if (!IsError(SetDateTimeValue(control, time)) && !IsClockQuestion(control)) CallOwner(control);
}

void DeleteOption(const ControlRecord& list, uint16_t number) {
  if (list.variable_index == VariableIndex::DeleteBootOption) {
    DeleteBootOption(number);
  } else {
    DeleteDriverOption(number);
  }
  ReenterCurrentForm();
}

void ChooseOption(const ItemRecord& record, const ControlRecord& control, size_t position) {
  if (position >= record.option_list.options.size()) return;
  const uint64_t value = record.option_list.options[position].value;
  if (!ChangeValue(control, BytesOf(value))) return;

  if (control.variable_index == VariableIndex::Language && AdoptChosenLanguage()) {
    Pages().language_changed = true;
    InvalidateMainPages();
  }
  if (IsDeletionList(control.variable_index) && position != 0) {
    DeleteOption(control, static_cast<uint16_t>(value));
  }
}

// An option or a switch may change the options and texts of any other row.
void RefreshCurrentForm() {
  if (const Ref<PageItem> form = Pages().current_form_page.Lock()) InvalidateItemTree(*form);
  UpdateCurrentPage();
}

void ChangeTypedValue(PageItem& item, const ControlRecord& control, ByteView value) {
  ChangeValue(control, value);
  if (control.IsInteractive()) InvalidateEditRows(item);
  const ScopedValue quiet(TimedRefresh().change_underway, true);
  RefreshCurrentPage();
}

}  // namespace

void CommitQuestion(PageItem& item, ByteView value) {
  // The row may be rebuilt, and the record's copy replaced, before this returns.
  const ControlRecord control = *item.record->control;
  if (!control.IsLive()) return;
  // Whatever becomes of the change, the widget ends up showing what the cache holds.
  if (item.Is(ItemType::QuestionValue)) item.Raise(Dirty::Value);

  switch (control.type) {
    case ControlType::Ref:
      return FollowLink(*item.record, control);
    case ControlType::Date:
    case ControlType::Time:
      if (const std::optional<efi::Time> time = ValueTime(value)) ChangeDateTime(control, *time);
      return RefreshCurrentPage();
    case ControlType::OneOf:
      ChooseOption(*item.record, control, LoadUnsigned(value));
      return RefreshCurrentForm();
    case ControlType::Checkbox:
      ChangeValue(control, value);
      return RefreshCurrentForm();
    case ControlType::Password:
      return OpenPasswordDialog(control);
    case ControlType::Action:
      SendActionConfigString(control);
      CallOwner(control);
      return RefreshCurrentPage();
    default:
      if (item.Is(ItemType::QuestionValue)) ChangeTypedValue(item, control, value);
  }
}

bool AdoptChosenLanguage() {
  std::string language = AsciiFromBytes(CopyCacheEntry(VariableIndex::Language));
  if (language.empty() || language == Hii().platform_language_cache) return false;
  Hii().platform_language_cache = std::move(language);
  WriteInternedStringsInCurrentLanguage();
  return true;
}
