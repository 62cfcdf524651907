// Writing the current values back to storage.
#pragma once

#include "platform/uefi/types.h"

struct MessageRecord;

// A named event, signalled just before the variables are written.
inline constexpr Guid kBeforeSaveEvent = "F7AE935C-E0CF-42C6-A634-E92D73AEB107"_guid;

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
