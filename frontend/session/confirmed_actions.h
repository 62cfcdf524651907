// Seam: defined by frontend/setup.
// Whatever saves, discards or loads values, or ends setup, first asks in the message box. The box
// carries the action; its buttons run or cancel it.
#pragma once

#include <cstdint>

#include "engine/base/message_record.h"
#include "engine/base/save.h"
#include "platform/uefi/status.h"

enum class ConfirmedAction : uint8_t {
  SaveAndExit = 1,
  ExitWithoutSaving = 2,
  SaveChanges = 3,
  LoadPreviousValues = 4,
  LoadOptimizedDefaults = 5,
  SaveUserDefaults = 6,
  RestoreUserDefaults = 7,
  SaveAndReset = 9,
  ResetWithoutSaving = 10,
  LeaveBootPage = 15,  // Stores the pending boot order.
  DiscardToLauncher = 16,
  ClearPassword = 18,
  RetryPassword = 19,
  Acknowledge = 20,  // Either button returns to the current page.
  LeaveBbsPage = 24,
};

// Shows the message with "Ok" and "Cancel", and returns at once.
void AskToConfirm(const MessageRecord& message, ConfirmedAction action);

void ExecuteConfirmedAction(ConfirmedAction action);
void CancelConfirmedAction(ConfirmedAction action);

void ConfirmSaveAndExit();
void ConfirmExitWithoutSaving();
void ConfirmResetWithoutSaving();
void ConfirmSaveChanges();
void ConfirmLoadPreviousValues();
void ConfirmLoadOptimizedDefaults();
void ConfirmSaveUserDefaults();
void ConfirmRestoreUserDefaults();

enum class LeavingSave : uint8_t {
  Refused,       // The settings were not all saved.
  SettingsOnly,  // The settings were saved, but the favourites or the launcher's order were not.
  Complete,
};

// The save before setup is left: what Iko Mode has selected, every variable, the favourites and the
// launcher's order. Unless it is complete, the user has been told what was not saved.
LeavingSave SaveBeforeLeaving();
// Tells the user of a failed write, in the words of `failure`. Returns whether `status` is a
// success.
bool CheckSaved(Status status, StringId failure = StringId::SaveFailed);
// The same for a save of the settings. A refusal says nothing more: the check that refused has
// shown its own message.
bool CheckSaved(const SaveOutcome& outcome);
