// Writing the current values back to storage.
#pragma once

#include <cstdint>

#include "platform/uefi/types.h"

struct MessageRecord;

// A named event, signalled just before the variables are written.
inline constexpr Guid kBeforeSaveEvent = "F7AE935C-E0CF-42C6-A634-E92D73AEB107"_guid;

// What became of a save, for each caller to act on.
struct SaveOutcome {
  enum class Verdict : uint8_t {
    Saved,
    // A check of the forms forbade the save. Its message has been shown and nothing was written.
    Refused,
    // A write failed; the others were made all the same.
    Failed,
  };

  static constexpr SaveOutcome Saved() { return {Verdict::Saved, Status::Success}; }
  static constexpr SaveOutcome Refused() { return {Verdict::Refused, Status::Success}; }
  static constexpr SaveOutcome Failed(Status status) { return {Verdict::Failed, status}; }

  bool operator==(const SaveOutcome&) const = default;

  Verdict verdict = Verdict::Saved;
  Status status = Status::Success;  // Of the first write that failed; success unless Failed.
};

// Writes every variable, and reports the first failure after it has written the rest.
SaveOutcome SaveAllVariables();

// Asks `confirmation` first when one is given. True when everything was saved.
bool SaveChanges(const MessageRecord* confirmation = nullptr);
// Asks, saves, and marks the reset as needed.
bool SaveChangesAndReset();
// Asks, and discards the changes. True when the user agreed.
bool ExitWithoutSaving();
