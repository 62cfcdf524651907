// Writing the current values back to storage.
#pragma once

#include "platform/uefi/types.h"

struct MessageRecord;

// A check of the forms forbids the save. Its message has been shown and nothing was written.
inline constexpr Status kSaveRefused = Status::Aborted;

// Writes every variable, and returns the first failure after it has written the rest.
Status SaveAllVariables();

// Asks `confirmation` first when one is given. True when everything was saved.
bool SaveChanges(const MessageRecord* confirmation = nullptr);
// Asks, saves, and marks the reset as needed.
bool SaveChangesAndReset();
// Asks, and discards the changes. True when the user agreed.
bool ExitWithoutSaving();
