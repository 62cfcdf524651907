#include "engine/values/save.h"

#include "engine/model/conditions.h"
#include "engine/model/front_end_pages.h"
#include "engine/model/messages.h"
#include "engine/model/model.h"
#include "engine/startup/hooks.h"
#include "engine/text_application.h"
#include "engine/values/defaults.h"
#include "engine/values/first_failure.h"
#include "engine/values/order_save.h"
#include "engine/values/storage.h"
#include "platform/base/events.h"

namespace {

constexpr Guid kAfterSaveEvent = "D84BEFF0-159A-4B60-9AB9-AC5C474BD3B1"_guid;

bool ChecksForbidSaving() {
  if (CheckNoSubmitIf()) return true;
  const auto shown = Model().front_end ? Model().front_end->CurrentPage() : std::nullopt;
  const PageRecord* page = GetPageRecord(TextApplicationPage().value_or(shown.value_or(kNoPage)));
  return page && CheckInconsistentIf(*page);
}

Status SaveVariable(uint32_t index) {
  if (index == VariableIndex::BootOrder) return SaveBootOrder();
  if (index == VariableIndex::DriverOrder) return SaveDriverOrder();
  if (index == VariableIndex::LegacyDevOrder) return SaveLegacyDevOrder();
  const Bytes value = CopyCacheEntry(index);
  const Status status = CommitVariable(index, value);
  // A driver may store something other than what it was given.
  if (!IsError(status) && !value.empty()) RefreshCacheEntry(index);
  return status;
}

}  // namespace

Status SaveAllVariables() {
  if (Values().current.empty()) return Status::NotReady;
  if (ChecksForbidSaving()) return kSaveRefused;

  SignalNamedEvent(kBeforeSaveEvent);
  const auto reset_flag = FindResetFlagVariable();
  if (Values().reset_needed && reset_flag) SetQuestionNumber(*reset_flag, 0, sizeof(uint16_t), 1);
  FirstFailure failure;
  for (uint32_t index = 0; index < Model().variables.size(); ++index)
    failure.Note(SaveVariable(index));
  Values().saved_language = GetVariableByIndex(VariableIndex::Language);
  DispatchHook(Hooks().after_save);
  SignalNamedEvent(kAfterSaveEvent);
  // A failed write must not pass for a refusal, which the user has already been told about.
  return failure.Result() == kSaveRefused ? Status::DeviceError : failure.Result();
}

bool SaveChanges(const MessageRecord* confirmation) {
  if (confirmation && !Confirm(*confirmation)) return false;
  return !IsError(SaveAllVariables());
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
