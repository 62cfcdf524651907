// The dialog that sets, changes or clears the value of a password question. It is a page of the
// main loop. What is typed lives in its items and widgets alone, which wipe it when they go.
#pragma once

#include "frontend/items/item_actions.h"
#include "frontend/items/item_record.h"
#include "platform/base/keys.h"

// OpenPasswordDialog again, with empty entries.
void ReopenPasswordDialog();
// Clears the password of that question, once the user has confirmed it.
void ClearDialogPassword();
// After a change of the model: closes the dialog if its question is gone.
void CloseOrphanedPasswordDialog();
