#include "engine/security/question_password.h"

#include "engine/base/password_encoding.h"
#include "engine/base/value_cache.h"
#include "engine/base/variable_index.h"
#include "engine/model/callbacks.h"
#include "engine/security/hdd_security.h"

namespace {

bool IsDrivePassword(const ControlRecord& question) {
  return question.variable_index == VariableIndex::DriveSecurity;
}

Status StorePassword(const ControlRecord& question, std::u16string_view password) {
  const Status drive_status = SetHddPassword(question, password);
  if (drive_status != Status::Unsupported) return drive_status;

  Bytes stored = StoredFormOfPassword(question, password);
  const Status status = SetControlValue(question, stored);
  Wipe(stored);
  return status;
}

}  // namespace

bool HasStoredPassword(const ControlRecord& question) {
  if (IsDrivePassword(question)) {
    return !IsError(UnlockHddPassword(question, std::nullopt, /*commit=*/false));
  }
  // The whole field, as the password prompt looks at it.
  Bytes stored = GetControlValue(question).value_or(Bytes());
  const bool set = !IsAllZero(stored);
  Wipe(stored);
  return set;
}

bool IsCurrentPassword(const ControlRecord& question, std::u16string_view typed) {
  if (IsDrivePassword(question)) {
    return !IsError(UnlockHddPassword(question, typed, /*commit=*/true));
  }
  Bytes stored = GetControlValue(question).value_or(Bytes());
  Bytes offered = StoredFormOfPassword(question, typed);
  const bool same = SameBytes(stored, offered);
  Wipe(stored);
  Wipe(offered);
  return same;
}

Bytes StoredFormOfPassword(const ControlRecord& question, std::u16string_view password) {
  if (IsPasswordQuestion(question)) return EncodePassword(password, question.value_width);
  Bytes bytes(question.value_width);
  CopyPadded(bytes, ElementBytes(password));
  return bytes;
}

Status ChangePassword(const ControlRecord& question, std::u16string_view password) {
  SaveOldQuestionValue(question);
  const Status status = StorePassword(question, password);
  RefreshHddSecurityStatus();
  if (IsError(status) || !question.IsInteractive()) return status;

  SetPendingStringValue(question, password);
  const Status answer = InvokeFormCallback(question, FormEvent::Change);
  return IsRefusal(answer) ? answer : Status::Success;
}
