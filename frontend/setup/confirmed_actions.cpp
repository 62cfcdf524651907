#include "frontend/session/confirmed_actions.h"

#include "engine/base/defaults.h"
#include "engine/base/hooks.h"
#include "engine/base/save.h"
#include "engine/strings/hii_strings.h"
#include "engine/values/user_defaults.h"
#include "frontend/board/performance_mode.h"
#include "frontend/dialogs/message_box.h"
#include "frontend/dialogs/password_dialog.h"
#include "frontend/forms/favorites.h"
#include "frontend/iko/iko_page.h"
#include "frontend/items/pages.h"
#include "frontend/launcher/launcher_page.h"
#include "frontend/session/enter_setup.h"
#include "frontend/session/setup_run.h"
#include "platform/base/format.h"
#include "platform/base/variables.h"

namespace {

void SaveAndLeave(bool reset) {
  if (SaveBeforeLeaving() != LeavingSave::Complete) return ReturnToCurrentPage();
  if (reset) Values().reset_needed = true;
  RequestSetupExit();
}

void SaveAndStay() {
  if (CheckSaved(SaveAllVariables())) {
    KeepCurrentLanguage();
    Values().changes_saved = true;
  }
  ReturnToCurrentPage();
}

// What was saved earlier in this run still needs its reset.
void DiscardChanges() {
  if (!Values().changes_saved) Values().reset_needed = false;
  LoadPreviousValues();
  SnapshotOcSettings();
  RestoreFrontEndState();
  InvalidateFrontEndPages();
}

void LoadOptimizedDefaults() {
  DispatchHookWithArgs(Hooks().load_defaults, LoadDefaultsHandler, Values().optimized_defaults,
                       nullptr);
  SnapshotOcSettings();
  if (IsCurrentPage(Pages().iko)) ShowIkoDefaults();
  ShowReloadedValues();
}

Status StorePendingBootOrder() {
  const auto order = std::exchange(Pages().pending_boot_order, std::nullopt);
  if (!order || order->empty()) return Status::Success;
  const Status status = WriteVariable(u"BootOrder", efi::kGlobalVariableGuid, efi::kVariableNvBsRt,
                                      ElementBytes(*order));
  // Or the next save would put the old order back.
  RefreshOrderEntry(VariableIndex::BootOrder);
  return status;
}

}  // namespace

void AskToConfirm(const MessageRecord& message, ConfirmedAction action) {
  SetConfirmMessage(message, action);
  ShowPage(Pages().message_box);
}

void ExecuteConfirmedAction(ConfirmedAction action) {
  switch (action) {
    case ConfirmedAction::SaveAndExit:
    case ConfirmedAction::SaveAndReset:
      return SaveAndLeave(action == ConfirmedAction::SaveAndReset);
    case ConfirmedAction::ExitWithoutSaving:
      DiscardChanges();
      return RequestSetupExit();
    case ConfirmedAction::SaveChanges:
      return SaveAndStay();
    case ConfirmedAction::LoadPreviousValues:
      DiscardChanges();
      return ShowReloadedValues();
    case ConfirmedAction::LoadOptimizedDefaults:
      return LoadOptimizedDefaults();
    case ConfirmedAction::SaveUserDefaults:
      if (CheckSaved(SaveUserDefaults())) KeepCurrentLanguage();
      return ReturnToCurrentPage();
    case ConfirmedAction::RestoreUserDefaults:
      RestoreUserDefaults();
      return ShowReloadedValues();
    case ConfirmedAction::ResetWithoutSaving:
      Values().reset_needed = true;
      return RequestSetupExit();
    case ConfirmedAction::LeaveBootPage:
      CheckSaved(StorePendingBootOrder());
      return SwitchToPage(Pages().launcher);
    case ConfirmedAction::DiscardToLauncher:
      DiscardChanges();
      return SwitchToPage(Pages().launcher);
    case ConfirmedAction::ClearPassword:
      return ClearDialogPassword();
    case ConfirmedAction::RetryPassword:
      return ReopenPasswordDialog();
    case ConfirmedAction::Acknowledge:
      return ReturnToCurrentPage();
    case ConfirmedAction::LeaveBbsPage:
      return SwitchToPage(Pages().launcher);
  }
}

void CancelConfirmedAction(ConfirmedAction action) {
  switch (action) {
    case ConfirmedAction::LeaveBootPage:
      return ShowPage(Pages().boot);
    case ConfirmedAction::LeaveBbsPage:
      return ShowPage(Pages().bbs_menu);
    case ConfirmedAction::ClearPassword:
      return ReopenPasswordDialog();
    default:
      return ReturnToCurrentPage();
  }
}

void ConfirmSaveAndExit() {
  AskToConfirm(kSaveAndExitMessage, ConfirmedAction::SaveAndExit);
}

void ConfirmExitWithoutSaving() {
  AskToConfirm(kExitWithoutSavingMessage, ConfirmedAction::ExitWithoutSaving);
}

void ConfirmResetWithoutSaving() {
  AskToConfirm(kResetWithoutSavingMessage, ConfirmedAction::ResetWithoutSaving);
}

void ConfirmSaveChanges() {
  AskToConfirm(kSaveSetupValuesMessage, ConfirmedAction::SaveChanges);
}

void ConfirmLoadPreviousValues() {
  AskToConfirm(kLoadPreviousValuesMessage, ConfirmedAction::LoadPreviousValues);
}

void ConfirmLoadOptimizedDefaults() {
  AskToConfirm(kLoadOptimizedDefaultsMessage, ConfirmedAction::LoadOptimizedDefaults);
}

void ConfirmSaveUserDefaults() {
  AskToConfirm(kSaveUserDefaultsMessage, ConfirmedAction::SaveUserDefaults);
}

void ConfirmRestoreUserDefaults() {
  AskToConfirm(kRestoreUserDefaultsMessage, ConfirmedAction::RestoreUserDefaults);
}

LeavingSave SaveBeforeLeaving() {
  if (IsCurrentPage(Pages().iko)) {
    ApplyIkoPerformanceMode();
    ApplyIkoBootOrder();
  }
  // A refused save writes nothing at all, so the variables go first.
  if (!CheckSaved(SaveAllVariables())) return LeavingSave::Refused;
  KeepCurrentLanguage();
  Values().changes_saved = true;
  // The settings are saved by then, so each message names what is not.
  const bool favorites = CheckSaved(SaveFavorites(), StringId::FavoritesNotSaved);
  const bool launcher = CheckSaved(SaveLauncherOrder(), StringId::LauncherOrderNotSaved);
  return favorites && launcher ? LeavingSave::Complete : LeavingSave::SettingsOnly;
}

bool CheckSaved(Status status, StringId failure) {
  if (!IsError(status)) return true;
  ShowMessageBoxIdText(StringId::Error, Format(u"%s (%r)", EngineString(failure), status));
  return false;
}

bool CheckSaved(const SaveOutcome& outcome) {
  switch (outcome.verdict) {
    case SaveOutcome::Verdict::Saved:
      return true;
    case SaveOutcome::Verdict::Refused:
      return false;
    case SaveOutcome::Verdict::Failed:
      return CheckSaved(outcome.status);
  }
  return false;
}
