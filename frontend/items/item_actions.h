// Seam: defined by frontend/dialogs, frontend/forms and frontend/launcher.
// Where an item's event leads above the items: the password dialog, the popups of a question, the
// form on show and the boot menu. The dialogs, the forms and the launcher define these.
#pragma once

#include <cstdint>

#include "frontend/items/item_record.h"
#include "platform/base/keys.h"

struct ItemEvent;

// Builds Pages().password_dialog for the question and shows it.
void OpenPasswordDialog(const ControlRecord& question);
// A printable character or Backspace, typed into a password box that is bound to a question. Only
// the dialog's own entries take it.
bool EditPasswordEntry(ItemRecord& entry, char16_t character, ControlAction action);

// Popups belong to this question while its callback or action runs; null ends that.
void BindPopupToItem(const ItemRecord* question);

// Shows the form, with the focus on the row that last had it. Does nothing when its page cannot be
// built.
void GotoForm(uint16_t page_number);
// The handler of question rows: the help line follows the focus.
void ShowItemHelp(ItemRecord& row, const ItemEvent& event);

// Starts the boot-menu item without saving. If it returns, so does the current page.
void BootFromSetup(uint16_t item);
