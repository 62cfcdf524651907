#include "textui/controls/password_control.h"

#include "engine/base/variable_index.h"
#include "engine/ifr/accessors.h"
#include "engine/model/callbacks.h"
#include "engine/security/hdd_security.h"
#include "engine/security/question_password.h"
#include "platform/base/text.h"
#include "textui/objects/text_metrics.h"
#include "textui/popups/text_entry_popup.h"
#include "textui/services/message_boxes.h"

struct PasswordControl::TypedPassword {
  ~TypedPassword() { WipeAndFreeString(text); }

  std::u16string text;
};

namespace {

// Shows why the dialogs end.
bool Refuse(const MessageRecord& reason) {
  RunModalMessageBox(reason, MessageBoxType::Ok);
  return false;
}

}  // namespace

Status PasswordControl::OnProcessAction(ActionSource& source) {
  if (IsReadOnly() || ActionOf(source) != ControlAction::Select) return Status::Unsupported;
  RunPasswordDialogs();
  return Status::Success;
}

bool PasswordControl::IsDrivePassword() const {
  return record_.variable_index == VariableIndex::DriveSecurity;
}

bool PasswordControl::ShowPasswordTextEntryPopup(StringId prompt, TypedPassword& typed) const {
  TextEntryPopup popup(EngineString(prompt), GetQuestionMaximum(record_.opcode), /*masked=*/true);
  if (!popup.RunTextEntryPopupLoop()) return false;

  typed.text = popup.text();
  if (IsPasswordQuestion(record_)) {
    UpcaseAsciiLetters(typed.text);
  }
  return true;
}

bool PasswordControl::AskCurrentPassword() const {
  TypedPassword current;
  if (!ShowPasswordTextEntryPopup(StringId::EnterCurrentPassword, current)) return false;
  return IsCurrentPassword(record_, current.text) || Refuse(kInvalidPasswordMessage);
}

bool PasswordControl::AskNewPassword(bool is_set, TypedPassword& password) const {
  while (ShowPasswordTextEntryPopup(StringId::CreateNewPassword, password)) {
    if (!password.text.empty()) {
      const bool long_enough = password.text.size() >= GetQuestionMinimum(record_.opcode);
      return long_enough ? AskConfirmation(password) : Refuse(kInvalidInputRangeMessage);
    }
    if (IsDrivePassword()) return AskConfirmation(password);
    if (!is_set) return Refuse(kInvalidPasswordMessage);
    if (RunModalMessageBox(kClearOldPasswordMessage, MessageBoxType::YesNo) == kFirstButton) {
      return true;
    }
  }
  return false;
}

bool PasswordControl::AskConfirmation(const TypedPassword& password) const {
  TypedPassword confirmation;
  if (!ShowPasswordTextEntryPopup(StringId::ConfirmNewPassword, confirmation)) return false;
  return confirmation.text == password.text || Refuse(kInvalidPasswordMessage);
}

void PasswordControl::RunPasswordDialogs() {
  const bool is_set = HasStoredPassword(record_);
  if (is_set && !AskCurrentPassword()) return;

  TypedPassword password;
  if (AskNewPassword(is_set, password)) Apply(password.text);
}

void PasswordControl::Apply(std::u16string_view password) {
  SaveOldQuestionValue(record_);
  bool accepted = true;
  Notify(PasswordNotice{password, &accepted});
  RefreshHddSecurityStatus();
  if (!accepted || !record_.IsInteractive()) return;

  SetPendingStringValue(record_, password);
  InvokeFormCallback(record_, FormEvent::Change);
}
