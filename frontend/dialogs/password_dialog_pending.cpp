// Stands in until this module is written.
#include "frontend/dialogs/password_dialog.h"

void OpenPasswordDialog(const ControlRecord&) {}

void ReopenPasswordDialog() {}

const ControlRecord* PasswordDialogQuestion() {
  return nullptr;
}

void EditPasswordEntry(ItemRecord&, char16_t, ControlAction) {}
