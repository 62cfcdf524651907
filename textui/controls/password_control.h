// A PASSWORD question: a prompt that opens the dialogs for setting, changing or clearing the
// password. It reports a PasswordNotice, and keeps nothing that was typed.
#pragma once

#include "textui/controls/label_control.h"

class PasswordControl : public LabelControl {
 public:
  PasswordControl() : LabelControl(MethodsOf<PasswordControl>()) {}

  Status OnProcessAction(ActionSource& source);

 private:
  struct TypedPassword;

  bool IsDrivePassword() const;

  // Each is false when the user gave up, or was told why the dialogs end here.
  bool ShowPasswordTextEntryPopup(StringId prompt, TypedPassword& typed) const;
  bool AskCurrentPassword() const;
  bool AskNewPassword(bool is_set, TypedPassword& password) const;
  bool AskConfirmation(const TypedPassword& password) const;

  void RunPasswordDialogs();
  void Apply(std::u16string_view password);
};
