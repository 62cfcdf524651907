#include "frontend/session/hot_keys.h"

#include "engine/base/board_forms.h"
#include "engine/base/function_keys.h"
#include "engine/base/key_map.h"
#include "frontend/advanced/advanced_page.h"
#include "frontend/dialogs/screen_capture.h"
#include "frontend/fans/fan_page.h"
#include "frontend/favorites/favorites_page.h"
#include "frontend/flash/flash_page.h"
#include "frontend/iko/iko_page.h"
#include "frontend/items/pages.h"
#include "frontend/launcher/boot_menu.h"
#include "frontend/review/change_review.h"
#include "frontend/search/search_page.h"
#include "frontend/session/confirmed_actions.h"
#include "frontend/toolbar/led_popup.h"

namespace {

bool IsModePageShown() {
  return IsPageShown(Pages().advanced) || IsPageShown(Pages().iko);
}

void OnF2Key() {
  if (IsPageShown(Pages().advanced)) ConfirmLoadPreviousValues();
}

void OnF5Key() {
  if (IsModePageShown()) ConfirmLoadOptimizedDefaults();
}

void OnF11Key() {}

struct HotKeyEntry {
  uint16_t scan_code;
  void (*handler)();
};

// The text-mode menu takes the same keys with handlers of its own, which act on five of them by
// its help lines.
constexpr HotKeyEntry kHotKeys[] = {
    {efi::kScanF3, OnF3Key},   {efi::kScanF4, OnF4Key},        {efi::kScanF7, OnF7Key},
    {efi::kScanF8, OnF8Key},   {efi::kScanF9, OpenSearchPage}, {efi::kScanF12, OnF12Key},
    {efi::kScanF6, OnF6Key},   {efi::kScanF10, OnF10Key},      {efi::kScanF2, OnF2Key},
    {efi::kScanF5, OnF5Key},   {efi::kScanF1, OnF1Key},        {efi::kScanEsc, OnEscKey},
    {efi::kScanF11, OnF11Key},
};
static_assert(ListsSetupFunctionKeys(kHotKeys));

using Action = board_forms::SetupActionCode;

struct ActionEntry {
  Action code;
  void (*handler)();
};

constexpr ActionEntry kActions[] = {
    {Action::UpdateFirmware, EnterIkoFlash},
    {Action::SaveAndExit, ConfirmSaveAndExit},
    {Action::DiscardAndExit, ConfirmExitWithoutSaving},
    {Action::ReviewAndReset, ShowChangeReview},
    {Action::DiscardAndReset, ConfirmResetWithoutSaving},
    {Action::SaveChanges, ConfirmSaveChanges},
    {Action::DiscardChanges, ConfirmLoadPreviousValues},
    {Action::LoadDefaults, ConfirmLoadOptimizedDefaults},
    {Action::SaveUserDefaults, ConfirmSaveUserDefaults},
    {Action::RestoreUserDefaults, ConfirmRestoreUserDefaults},
};

}  // namespace

void DispatchHotKey(KeyRecord key) {
  if (key.character != 0 || !MatchShiftState(key.shift_state, 0)) return;
  for (const HotKeyEntry& entry : kHotKeys) {
    if (entry.scan_code == key.scan_code) entry.handler();
  }
}

void OnF1Key() {
  if (IsPageShown(Pages().advanced))
    AskToConfirm(kGeneralHelpMessage, ConfirmedAction::Acknowledge);
}

void OnF10Key() {
  ApplyIkoBootOrder();
  if (IsModePageShown()) ShowChangeReview();
}

void OnEscKey() {
  if (!IsPageShown(Pages().advanced)) return ReturnToCurrentPage();
  AskToConfirm(kExitWithoutSavingMessage, ConfirmedAction::DiscardToLauncher);
}

void RunActionEntry(uint16_t code) {
  for (const ActionEntry& entry : kActions) {
    if (entry.code == Action{code}) return entry.handler();
  }
}
