#include "engine/base/save.h"

#include <algorithm>

#include "engine/base/defaults.h"
#include "engine/base/hooks.h"
#include "engine/base/model.h"
#include "engine/base/storage.h"
#include "engine/base/text_application.h"
#include "engine/model/conditions.h"
#include "engine/model/front_end_pages.h"
#include "engine/model/messages.h"
#include "engine/values/first_failure.h"
#include "engine/values/order_save.h"
#include "platform/base/debug.h"
#include "platform/base/events.h"

namespace {

constexpr Guid kAfterSaveEvent = "D84BEFF0-159A-4B60-9AB9-AC5C474BD3B1"_guid;

bool ChecksForbidSaving() {
  if (CheckNoSubmitIf()) return true;
  const auto shown = Model().front_end ? Model().front_end->CurrentPage() : std::nullopt;
  const PageRecord* page = GetPageRecord(TextApplicationPage().value_or(shown.value_or(kNoPage)));
  return page && CheckInconsistentIf(*page);
}

// Some drivers accept values and keep their own, taking changes only through a button of their
// form. The save cannot tell that from a driver that corrects a value, so it only says so.
void NoteDriversOwnValues(uint32_t index, ByteView written) {
  const VariableRecord* variable = GetVariableRecord(index);
  if (!variable || IsDirectNvramVariable(index, *variable)) return;
  const ValueCacheEntry* kept = FindCacheEntry(Values().current, index);
  if (!kept || SameBytes(*kept, written)) return;
  const ByteView now(*kept);
  const size_t common = std::min(now.size(), written.size());
  const size_t first =
      std::ranges::mismatch(now.first(common), written.first(common)).in1 - now.begin();
  DebugPrint("The driver of \"%s\" keeps other values than it was given, from byte %d of %d\n",
             variable->name, first, kept->size());
}

Status SaveVariable(uint32_t index) {
  if (index == VariableIndex::BootOrder) return SaveBootOrder();
  if (index == VariableIndex::DriverOrder) return SaveDriverOrder();
  if (index == VariableIndex::LegacyDevOrder) return SaveLegacyDevOrder();
  const Bytes value = CopyCacheEntry(index);
  const Status status = CommitVariable(index, value);
  // A driver may store something other than what it was given.
  if (!IsError(status) && !value.empty()) {
    RefreshCacheEntry(index);
    NoteDriversOwnValues(index, value);
  }
  return status;
}

}  // namespace

SaveOutcome SaveAllVariables() {
  if (Values().current.empty()) return SaveOutcome::Failed(Status::NotReady);
  if (ChecksForbidSaving()) return SaveOutcome::Refused();

  SignalNamedEvent(kBeforeSaveEvent);
  const auto reset_flag = FindResetFlagVariable();
  if (Values().reset_needed && reset_flag) SetQuestionNumber(*reset_flag, 0, sizeof(uint16_t), 1);
  FirstFailure failure;
  for (uint32_t index = 0; index < Model().variables.size(); ++index)
    failure.Note(SaveVariable(index));
  Values().saved_language = GetVariableByIndex(VariableIndex::Language);
  DispatchHook(Hooks().after_save);
  SignalNamedEvent(kAfterSaveEvent);
  if (IsError(failure.Result())) return SaveOutcome::Failed(failure.Result());
  return SaveOutcome::Saved();
}

bool SaveChanges(const MessageRecord* confirmation) {
  if (confirmation && !Confirm(*confirmation)) return false;
  return SaveAllVariables() == SaveOutcome::Saved();
}

bool SaveChangesAndReset() {
  if (!SaveChanges(&kSaveAndResetMessage)) return false;
  Values().changes_saved = true;
  Values().reset_needed = true;
  return true;
}

bool ExitWithoutSaving() {
  if (!Confirm(kExitWithoutSavingMessage)) return false;
  LoadPreviousValues();
  Values().changes_saved = false;
  return true;
}
