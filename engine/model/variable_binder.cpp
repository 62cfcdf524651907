#include "engine/model/variable_binder.h"

#include <algorithm>
#include <utility>

#include "engine/base/storage.h"
#include "engine/base/value_cache.h"
#include "engine/ifr/accessors.h"
#include "engine/model/messages.h"
#include "engine/strings/hii_strings.h"
#include "platform/uefi/runtime_services.h"

namespace {

constexpr size_t kMaxVariables = 300;
constexpr uint32_t kMaxPrivateSize = 1 << 20;
constexpr uint16_t kNoVarStore = 0;
// What the built-in data says about a variable outranks the var store that binds it.
constexpr uint32_t kLastingFlags =
    VariableRecord::kReadOnly | VariableRecord::kCacheOnly | VariableRecord::kEfiVarStore;

uint32_t AppendVariableRecord(VariableRecord variable) {
  auto& variables = Model().variables;
  variables.push_back(std::move(variable));
  if (variables.size() >= kMaxVariables)
    ShowUnrecoverableError(u"Reached VSK Maximum supported variables");
  return variables.size() - 1;
}

}  // namespace

void VariableBinder::AddSetupVariable() {
  const bool exists = std::ranges::any_of(Model().variables, [&](const VariableRecord& variable) {
    return variable.guid == guid_ && (variable.name == u"Setup" || variable.name == u"setup");
  });
  if (!exists)
    AppendVariableRecord({.guid = guid_, .name = u"Setup", .attributes = efi::kVariableNvBsRt});
}

void VariableBinder::AddVarStore(const VariableRecord& store) {
  // Early EFI var stores, like name/value stores, leave the name to each question.
  const bool named_by_question = store.name.empty() && store.flags != 0;
  store_by_id_.Add(store.var_store_id, stores_.size());
  stores_.push_back({store, named_by_question ? std::nullopt : std::optional(Bind(store))});
}

bool VariableBinder::CanTake(uint32_t index, const VariableRecord& store) const {
  const VariableRecord& variable = Model().variables[index];
  if (variable.guid != store.guid || variable.name != store.name || variable.is_private)
    return false;
  const bool name_value = store.Has(VariableRecord::kNameValue);
  if (variable.Has(VariableRecord::kNameValue) != name_value) return false;
  if (variable.handle == handle_) return true;
  if (!name_value && (index == VariableIndex::Setup || IsDirectNvramVariable(index, variable)))
    return true;
  return !variable.handle && (variable.size == store.size || variable.size == 0);
}

uint32_t VariableBinder::Bind(const VariableRecord& store) {
  auto& variables = Model().variables;
  uint32_t index = 0;
  while (index < variables.size() && !CanTake(index, store)) ++index;
  if (index == variables.size()) AppendVariableRecord(store);

  VariableRecord& variable = variables[index];
  variable.handle = handle_;
  variable.flags = (variable.flags & kLastingFlags) | store.flags;
  variable.var_store_id = store.var_store_id;
  variable.name_token = store.name_token;
  variable.size = store.size;
  if (index >= Model().built_in.variables.size() && store.attributes)
    variable.attributes = store.attributes;
  return index;
}

void VariableBinder::ResolveVarStore(ControlRecord& control) {
  if (!HasQuestionHeader(control.opcode)) return;
  const uint16_t id = control.opcode.U16(ifr::question::kVarStoreId);
  const auto position = id != kNoVarStore ? store_by_id_.Find(id) : std::nullopt;
  if (!position) return BindPrivateValue(control);

  const Store& store = stores_[*position];
  if (store.index) {
    control.variable_index = *store.index;
    control.value_offset = control.opcode.U16(ifr::question::kVarStoreInfo);
  } else if (!BindNamedValue(control, store.declared)) {
    BindPrivateValue(control);
  }
}

bool VariableBinder::BindNamedValue(ControlRecord& control, VariableRecord store) {
  store.name_token = control.opcode.U16(ifr::question::kVarStoreInfo);
  store.name = GetHiiString(handle_, store.name_token).value_or(u"");
  store.size = control.value_width;
  if (store.name.empty() || store.size == 0) return false;
  control.variable_index = Bind(store);
  return true;
}

void VariableBinder::BindBuiltIn(ControlRecord& control) {
  if (!HasQuestionHeader(control.opcode)) return;
  control.value_width = GetStorageWidth(control.opcode);
  if (control.opcode.U16(ifr::question::kVarStoreId) == kNoVarStore)
    return BindPrivateValue(control);

  VariableRecord& variable = Model().variables[control.variable_index];
  if (!variable.handle) variable.handle = handle_;
  if (!variable.Has(VariableRecord::kNameValue))
    control.value_offset = control.opcode.U16(ifr::question::kVarStoreInfo);
}

// The question finds its value again when its form set is updated.
void VariableBinder::BindPrivateValue(ControlRecord& control) {
  if (control.value_width == 0) return;
  const uint32_t index = PrivateVariable();
  VariableRecord& variable = Model().variables[index];
  if (variable.size >= kMaxPrivateSize) {
    control.value_width = 0;
    return;
  }
  const uint64_t key =
      uint64_t{index} << 32 | uint32_t{control.question_id} << 16 | control.value_width;
  control.variable_index = index;
  control.value_offset = Model().private_values.Add(key, variable.size);
  variable.size = std::max(variable.size, control.value_offset + control.value_width);
}

uint32_t VariableBinder::PrivateVariable() {
  if (private_variable_) return *private_variable_;
  auto& variables = Model().variables;
  const auto with_owner = [&](efi::HiiHandle owner) {
    return std::ranges::find_if(variables, [&](const VariableRecord& variable) {
      return variable.is_private && variable.guid == guid_ && variable.handle == owner;
    });
  };
  auto found = with_owner(handle_);
  if (found == variables.end()) found = with_owner(nullptr);
  const uint32_t index = found - variables.begin();
  if (found == variables.end())
    AppendVariableRecord({.guid = guid_, .flags = VariableRecord::kCacheOnly, .is_private = true});
  variables[index].handle = handle_;
  private_variable_ = index;
  return index;
}

void ReleaseVariables(efi::HiiHandle form_set) {
  for (uint32_t index = 0; VariableRecord* variable = GetVariableRecord(index); ++index) {
    if (variable->handle != form_set) continue;
    variable->handle = nullptr;
    variable->read_failed = false;
    variable->driver_name.clear();
    // Changes to an NVRAM variable can still be saved; the others have lost their storage.
    if (IsDirectNvramVariable(index, *variable)) continue;
    for (ValueCache* cache :
         {&Values().current, &Values().optimized_defaults, &Values().fail_safe_defaults}) {
      if (ValueCacheEntry* entry = FindCacheEntry(*cache, index)) entry->clear();
    }
  }
}
