#include "frontend/dialogs/password_dialog.h"

#include "engine/base/variable_index.h"
#include "engine/ifr/accessors.h"
#include "engine/model/callbacks.h"
#include "engine/security/question_password.h"
#include "frontend/dialogs/dialog_style.h"
#include "frontend/items/page_template.h"
#include "frontend/items/pages.h"
#include "frontend/session/confirmed_actions.h"
#include "frontend/session/screen_lease.h"
#include "frontend/session/setup_run.h"
#include "platform/base/text.h"

namespace {

constexpr MessageRecord kWrongCurrentPasswordMessage{StringId::Error,
                                                     StringId::InvalidCurrentPassword};

enum class Password {
  Root = 1,
  Veil,
  Band,
  Title,
  CurrentLabel,
  Current,
  NewLabel,
  New,
  ConfirmLabel,
  Confirm,
  Ok,
  Cancel,
};

enum class CheckResult { Acceptable, AskToClear, Invalid, WrongCurrentPassword };

struct PasswordDialogState {
  std::optional<ControlRecord> question;
};

std::optional<ControlRecord>& Question() {
  return RunState<PasswordDialogState>().question;
}

// Empty for a row that the dialog does not have.
std::u16string_view TypedText(PageItem& dialog, Password code) {
  const PageItem* entry = FindItemByCode(dialog, code);
  return entry ? std::u16string_view(*entry->record->text) : std::u16string_view();
}

CheckResult CheckPasswordEntries(const ControlRecord& question, PageItem& dialog) {
  const std::u16string_view current = TypedText(dialog, Password::Current);
  const std::u16string_view password = TypedText(dialog, Password::New);
  const std::u16string_view confirmation = TypedText(dialog, Password::Confirm);

  if (current.empty()) {
    if (HasStoredPassword(question)) return CheckResult::Invalid;
  } else if (!IsCurrentPassword(question, current)) {
    return CheckResult::WrongCurrentPassword;
  } else if (password.empty() && confirmation.empty() &&
             question.variable_index != VariableIndex::DriveSecurity) {
    return CheckResult::AskToClear;
  }
  const bool long_enough = password.size() >= GetQuestionMinimum(question.opcode);
  return long_enough && password == confirmation ? CheckResult::Acceptable : CheckResult::Invalid;
}

void ClosePasswordDialog() {
  DestroyItemTree(Pages().password_dialog);
  ReturnToCurrentPage();
}

void ApplyPassword(const ControlRecord& question, std::u16string_view password) {
  const Status status = ChangePassword(question, password);
  // The form's owner may have put up a console popup, or asked for a confirmation.
  if (question.IsInteractive()) ReclaimScreen();
  if (IsError(status)) return AskToConfirm(kInvalidPasswordMessage, ConfirmedAction::RetryPassword);
  RefreshCurrentPage();
}

void OnPasswordOk(ItemRecord& button) {
  // It holds the texts until this returns.
  const Ref<PageItem> dialog(&button.item->Root());
  const ControlRecord question = *Question();
  const CheckResult result = CheckPasswordEntries(question, *dialog);
  ClosePasswordDialog();
  switch (result) {
    case CheckResult::Acceptable:
      return ApplyPassword(question, TypedText(*dialog, Password::New));
    case CheckResult::AskToClear:
      return AskToConfirm(kClearOldPasswordMessage, ConfirmedAction::ClearPassword);
    case CheckResult::Invalid:
      return AskToConfirm(kInvalidPasswordMessage, ConfirmedAction::RetryPassword);
    case CheckResult::WrongCurrentPassword:
      return AskToConfirm(kWrongCurrentPasswordMessage, ConfirmedAction::RetryPassword);
  }
}

constexpr PageItemTemplate Label(Password code, StringId text) {
  return Item(WidgetType::Label, code).In(Password::Root).Text(text);
}

constexpr PageItemTemplate Entry(Password code) {
  return Item(WidgetType::EditBox, code)
      .In(Password::Root)
      .As(ItemType::QuestionValue)
      .Shows(ValueType::Password);
}

constexpr PageItemTemplate Button(Password code, StringId text, ItemHandler handler) {
  return Item(WidgetType::Button, code).In(Password::Root).Text(text).Calls(handler);
}

constexpr PageItemTemplate kItems[] = {
    Item(WidgetType::Popup, Password::Root).As(ItemType::ClosableRoot).Calls(ClosePasswordDialog),
    Item(WidgetType::Image, Password::Veil).In(Password::Root),
    Item(WidgetType::Image, Password::Band).In(Password::Root),
    Label(Password::Title, StringId::EnterPassword),
    Label(Password::CurrentLabel, StringId::EnterCurrentPassword),
    Entry(Password::Current),
    Label(Password::NewLabel, StringId::CreateNewPassword),
    Entry(Password::New),
    Label(Password::ConfirmLabel, StringId::ConfirmNewPassword),
    Entry(Password::Confirm),
    Button(Password::Ok, StringId::Ok, OnPasswordOk),
    Button(Password::Cancel, StringId::Cancel, ClosePasswordDialog),
};

constexpr LayoutProperty kLabel[] = {X(200), Extent(250, 30), FontSize(15), TextColor(kWhite),
                                     Style(kCenteredLine)};
constexpr LayoutProperty kEntry[] = {Style(kDialogEntry), X(456), Extent(280, 30), FontSize(15)};

constexpr LayoutGroup kLayout[] = {
    {Password::Root, {FullScreen()}},
    {Password::Veil, {Style(kDialogVeil)}},
    {Password::Band, {Style(kDialogBand)}},
    {Password::Title, {Style(kDialogTitle), Position(200, 244), FontSize(25)}},
    {Password::CurrentLabel, {Style(kLabel), Y(330)}},
    {Password::Current, {Style(kEntry), Y(330)}},
    {Password::NewLabel, {Style(kLabel), Y(380)}},
    {Password::New, {Style(kEntry), Y(380)}},
    {Password::ConfirmLabel, {Style(kLabel), Y(430)}},
    {Password::Confirm, {Style(kEntry), Y(430)}},
    {Password::Ok, {Style(kDialogButton), Bounds(500, 526, 100, 36)}},
    {Password::Cancel, {Style(kDialogButton), Bounds(636, 526, 100, 36)}},
};

Ref<PageItem> BuildPasswordDialog(const ControlRecord& question) {
  if (HasStoredPassword(question)) return BuildItemTree(kItems, kLayout);
  return BuildItemTree(RemoveTemplateEntries(kItems, {Password::CurrentLabel, Password::Current}),
                       kLayout);
}

void BindPasswordDialog(PageItem& dialog, const ControlRecord& question) {
  ForEachChildItem(dialog, [&](PageItem& item) {
    if (!item.Is(ItemType::QuestionValue)) return;
    ItemRecord& entry = *item.record;
    entry.control = question;
    entry.max_length = static_cast<uint16_t>(GetQuestionMaximum(question.opcode));
    // A text that grows would leave copies behind.
    entry.text.emplace().reserve(entry.max_length);
  });
}

}  // namespace

void OpenPasswordDialog(const ControlRecord& question) {
  Question() = question;
  ReopenPasswordDialog();
}

void ReopenPasswordDialog() {
  // The message that led here must not show through.
  ClosePasswordDialog();
  if (!Question() || !Question()->IsLive()) return;
  Ref<PageItem>& dialog = Pages().password_dialog;
  dialog = BuildPasswordDialog(*Question());
  BindPasswordDialog(*dialog, *Question());
  ShowPage(dialog);
}

void ClearDialogPassword() {
  ReturnToCurrentPage();
  if (const std::optional<ControlRecord> question = Question()) ApplyPassword(*question, u"");
}

void CloseOrphanedPasswordDialog() {
  if (Pages().password_dialog && !Question()->IsLive()) ClosePasswordDialog();
}

bool EditPasswordEntry(ItemRecord& entry, char16_t character, ControlAction action) {
  if (!entry.item || Pages().password_dialog != &entry.item->Root()) return false;
  std::u16string& text = *entry.text;
  if (action == ControlAction::Backspace) {
    if (!text.empty()) text.pop_back();
    return true;
  }
  if (text.size() >= entry.max_length) return false;
  text.push_back(IsPasswordQuestion(*entry.control) ? UpcaseAscii(character) : character);
  return true;
}
