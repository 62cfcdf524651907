// The dialog that sets, changes or clears the value of a password question.
#pragma once

#include "frontend/items/item_record.h"
#include "platform/base/keys.h"

// Builds Pages().password_dialog for the question and shows it.
void OpenPasswordDialog(const ControlRecord& question);
// The same again, with empty entries.
void ReopenPasswordDialog();
// The question that the dialog was last opened for, or null.
const ControlRecord* PasswordDialogQuestion();
// A printable character or Backspace, typed into a password box that is bound to a question.
void EditPasswordEntry(ItemRecord& entry, char16_t character, ControlAction action);
