// Deleting boot and driver options in setup. Like any other change, a deletion is pending until
// the user saves or discards it.
#pragma once

#include <cstdint>

#include "platform/uefi/types.h"

// Takes the option off the list and out of the cached order, and reports that in a message box.
// Legacy options cannot be deleted.
Status DeleteBootOption(uint16_t number);
Status DeleteDriverOption(uint16_t number);

// Remove the variables of the deleted options. Call them once the new order is stored.
Status CommitBootOptionDeletions();
Status CommitDriverOptionDeletions();

// Puts the deleted options back. Call it before the value cache is reloaded.
void UndoOptionDeletions();
