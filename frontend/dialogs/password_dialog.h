// The dialog that sets, changes or clears the value of a password question. It is a page of the
// main loop. What is typed lives in its items and widgets alone, which wipe it when they go.
#pragma once

#include "frontend/items/item_record.h"
#include "platform/base/keys.h"

// Builds Pages().password_dialog for the question and shows it.
void OpenPasswordDialog(const ControlRecord& question);
// The same again, with empty entries.
void ReopenPasswordDialog();
// Clears the password of that question, once the user has confirmed it.
void ClearDialogPassword();
// After a change of the model: closes the dialog if its question is gone.
void CloseOrphanedPasswordDialog();

// A printable character or Backspace, typed into a password box that is bound to a question. Only
// the dialog's own entries take it.
bool EditPasswordEntry(ItemRecord& entry, char16_t character, ControlAction action);
