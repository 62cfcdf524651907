#include "engine/boot/option_deletion.h"

#include <algorithm>

#include "engine/base/post_protocol.h"
#include "engine/base/value_cache.h"
#include "engine/base/variable_index.h"
#include "engine/boot/boot_names.h"
#include "engine/boot/boot_options.h"
#include "engine/strings/hii_strings.h"
#include "platform/base/variables.h"

namespace {

Status SetCount(uint32_t variable, size_t count) {
  return SetQuestionNumber(variable, 0, sizeof(uint16_t), count);
}

Status TakeOffList(LoadOptionList& list, uint16_t number, uint32_t order_variable,
                   uint32_t count_variable) {
  BootOption* option = list.Find(number);
  if (!option) return Status::NotFound;
  if (option->IsLegacy()) return Status::Unsupported;
  ValueCache& cache = Values().current;
  if (order_variable >= cache.size()) return Status::NotReady;

  const size_t position = option - list.options.data();
  list.deleted.push_back({position, std::move(*option)});
  list.options.erase(list.options.begin() + position);

  // A disabled option is not in the cached order: then one of the markers at its end goes.
  std::vector<uint16_t> order = ParseOptionOrder(cache[order_variable]);
  std::erase(order, number);
  order.resize(list.options.size(), list.disabled_marker);
  MoveHiddenOptionsLast(list, order);
  cache[order_variable] = OptionOrderBytes(order);
  return SetCount(count_variable, list.options.size());
}

Status ReportDeletion(StringId message) {
  uint8_t selection = 0;
  return PostScreen().ShowPostMessageBox(EngineString(StringId::OptionDeletedTitle).c_str(),
                                         EngineString(message).c_str(), MessageBoxType::Ok,
                                         &selection);
}

// An option whose variable cannot be removed stays pending, so that a discard brings it back.
Status Commit(LoadOptionList& list) {
  Status result = Status::Success;
  std::erase_if(list.deleted, [&result](const LoadOptionList::Deleted& deleted) {
    const Status status = DeleteVariable(deleted.option.variable_name, efi::kGlobalVariableGuid);
    if (IsError(status)) result = status;
    return !IsError(status);
  });
  return result;
}

void Undo(LoadOptionList& list) {
  for (; !list.deleted.empty(); list.deleted.pop_back()) {
    auto& [position, option] = list.deleted.back();
    list.options.insert(list.options.begin() + std::min(position, list.options.size()),
                        std::move(option));
  }
}

}  // namespace

Status DeleteBootOption(uint16_t number) {
  Status status = TakeOffList(LoadOptions().boot, number, VariableIndex::BootOrder,
                              VariableIndex::BootOptionCount);
  if (!IsError(status)) status = SetCount(VariableIndex::BootMenuItemCount, CountBootMenuItems());
  return IsError(status) ? status : ReportDeletion(StringId::BootOptionDeleted);
}

Status DeleteDriverOption(uint16_t number) {
  const Status status = TakeOffList(LoadOptions().driver, number, VariableIndex::DriverOrder,
                                    VariableIndex::DriverOptionCount);
  return IsError(status) ? status : ReportDeletion(StringId::DriverOptionDeleted);
}

Status CommitBootOptionDeletions() {
  return Commit(LoadOptions().boot);
}

Status CommitDriverOptionDeletions() {
  return Commit(LoadOptions().driver);
}

void UndoOptionDeletions() {
  Undo(LoadOptions().boot);
  Undo(LoadOptions().driver);
}
