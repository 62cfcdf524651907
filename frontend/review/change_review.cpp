/*
 * Fills one list popup from either of two sources: the differences found now, or the log stored by
 * an earlier save. The first popup's button runs the save, whose result decides whether setup
 * ends.
 */
#include "frontend/review/change_review.h"

#include "engine/base/value_cache.h"
#include "engine/strings/hii_strings.h"
#include "frontend/dialogs/list_popup.h"
#include "frontend/review/change_list.h"
#include "frontend/review/change_log.h"
#include "frontend/session/confirmed_actions.h"
#include "frontend/session/setup_run.h"

namespace {

std::vector<std::u16string> LinesOrNotice(std::vector<std::u16string> lines) {
  if (lines.empty()) lines.push_back(EngineString(StringId::NoChanges));
  return lines;
}

void CommitChangeReview() {
  const LeavingSave save = SaveBeforeLeaving();
  // SettingsOnly stores the log too, as the settings themselves were saved, but setup then stays
  // open.
  if (save != LeavingSave::Refused) StoreChangeLog();
  if (save != LeavingSave::Complete) return ReturnToCurrentPage();
  Values().reset_needed = true;
  RequestSetupExit();
}

}  // namespace

void ShowChangeReview() {
  std::vector<std::u16string> changes = BuildChangeList();
  // Logged when shown, not when confirmed: a cancelled review stays in the run's log and is stored
  // with a later save. It must come before the move below empties the list.
  LogChanges(changes);
  ShowListPopup({.title = StringId::SaveAndReset,
                 .text = StringId::SaveAndResetQuestion,
                 .rows = LinesOrNotice(std::move(changes)),
                 .on_ok = CommitChangeReview});
}

void OnLastModifiedButton() {
  ShowListPopup({.title = StringId::LastModifiedTitle,
                 .text = StringId::LastModifiedText,
                 .rows = LinesOrNotice(ReadChangeLog())});
}
