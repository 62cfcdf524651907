#include "engine/base/defaults.h"

#include <algorithm>
#include <utility>

#include "engine/base/hooks.h"
#include "engine/base/model.h"
#include "engine/base/storage.h"
#include "engine/base/text_application.h"
#include "engine/boot/legacy_devices.h"
#include "engine/boot/option_deletion.h"
#include "engine/model/callbacks.h"
#include "engine/model/conditions.h"
#include "engine/model/messages.h"
#include "engine/values/default_bytes.h"
#include "engine/values/nv_store.h"
#include "engine/values/value_checks.h"
#include "platform/base/events.h"
#include "platform/base/scope.h"
#include "platform/base/variables.h"

namespace {

constexpr Guid kDefaultStoreGuid = "4599D26F-1A11-49B8-B91F-858745CFF824"_guid;
constexpr Guid kDefaultDriverOrderGuid = "DE788BED-B6E2-4290-BDC8-2ABB65D62178"_guid;
constexpr Guid kDefaultsLoadedEvent = "855FBEB3-0535-4A69-9B6C-2A90E5739707"_guid;
constexpr Guid kPreviousValuesLoadedEvent = "AD138458-C1BF-4D2A-A806-6DFDA004024F"_guid;

// The language, the user's defaults, drive security, and the choices on the boot option pages.
constexpr uint32_t kKeptVariables[] = {1, 3, 6, 9, 10, 13, 15, 24, 25};

void WriteControlDefault(ValueCache& cache, const ControlRecord& control, ByteView value) {
  const uint32_t index = control.variable_index;
  ValueCacheEntry* entry = FindCacheEntry(cache, index);
  if (!entry || value.empty() || control.value_width == 0 || IsConvertedVariable(index)) return;
  // A variable that was never stored is to be saved at its full size.
  if (entry->empty()) entry->resize(Model().variables[index].size);
  WriteDefault(cache, index, control.value_offset,
               value.first(std::min<size_t>(value.size(), control.value_width)));
}

// Both kinds of default start from the stored value.
void StartDefaults(uint32_t index, Bytes stored) {
  // Zeros stand in for what a driver does not hand out, so that its questions can still be shown.
  const VariableRecord* variable = GetVariableRecord(index);
  if (variable && variable->read_failed) stored.resize(variable->size);
  for (ValueCache* cache : {&Values().optimized_defaults, &Values().fail_safe_defaults}) {
    if (ValueCacheEntry* entry = FindCacheEntry(*cache, index)) *entry = stored;
  }
}

Bytes ReadStored(uint32_t index) {
  const VariableRecord& variable = Model().variables[index];
  return variable.is_private ? Bytes(variable.size) : GetVariableByIndex(index);
}

void ApplyNvStoreDefaults(std::u16string_view store_name, ValueCache& cache,
                          std::span<const uint32_t> indexes) {
  const auto store = ReadVariableCopy(store_name, kDefaultStoreGuid);
  if (!store) return;
  for (const uint32_t index : indexes) {
    const VariableRecord& variable = Model().variables[index];
    if (const auto value = NvGetVariable(*store, variable.name, variable.guid))
      WriteDefault(cache, index, 0, *value);
  }
}

void ApplyDefaultStores(std::span<const uint32_t> indexes) {
  ApplyNvStoreDefaults(u"StdDefaults", Values().optimized_defaults, indexes);
  ApplyNvStoreDefaults(u"MfgDefaults", Values().fail_safe_defaults, indexes);
}

void BuildDefaultCaches() {
  const size_t count = Model().variables.size();
  Values().optimized_defaults = Values().fail_safe_defaults = ValueCache(count);
  std::vector<uint32_t> indexes;
  for (uint32_t index = 0; index < count; ++index) {
    StartDefaults(index, ReadStored(index));
    indexes.push_back(index);
  }
  for (const PageRecord& page : Model().pages) LoadControlDefaults(page);
  ApplyDefaultStores(indexes);
}

void SetDefaultOrder(uint32_t index, std::optional<Bytes> order) {
  StartDefaults(index, {});
  ValueCacheEntry* entry = FindCacheEntry(Values().optimized_defaults, index);
  if (entry && order) *entry = std::move(*order);
}

void LoadDefaultOrders() {
  SetDefaultOrder(VariableIndex::BootOrder,
                  ReadVariableCopy(u"DefaultBootOrder", kDefaultBootOrderGuid));
  SetDefaultOrder(VariableIndex::DriverOrder,
                  ReadVariableCopy(u"DefaultDriverOrder", kDefaultDriverOrderGuid));
  const auto legacy = ReadVariableCopy(kDefaultLegacyOrderName, kDefaultLegacyOrderGuid);
  SetDefaultOrder(VariableIndex::LegacyDevOrder,
                  legacy ? ArrangeDefaultLegacyOrder(*legacy) : std::nullopt);
}

void LoadDefaultOrder(uint32_t index, Bytes order) {
  if (index == VariableIndex::LegacyDevOrder) {
    ArrangeLegacyGroupsByBootOrder(order);
    MarkDisabledEntries(index, order);
  }
  if (ValueCacheEntry* entry = FindCacheEntry(Values().current, index)) *entry = std::move(order);
}

void LoadDefaultValue(const ControlRecord& control, const ValueCache& defaults) {
  const uint32_t index = control.variable_index;
  if (IsPasswordByte(index, control.value_offset)) return;
  // A driver that answers sets the value itself.
  if (control.IsInteractive() &&
      InvokeFormCallback(control, FormEvent::DefaultStandard) != Status::Unsupported)
    return;
  if (control.Has(ControlRecord::kDefaultByExpression) || control.value_width == 0 ||
      index >= defaults.size() || std::ranges::count(kKeptVariables, index) > 0 ||
      IsStatusVariable(index))
    return;
  const auto value = Slice(defaults[index], control.value_offset, control.value_width);
  if (!value) return;
  if (IsConvertedVariable(index)) return LoadDefaultOrder(index, defaults[index]);
  WriteDefault(Values().current, index, control.value_offset, *value);
}

// Whether the current entry is still one of the variable as its form set declares it now.
bool KeepsCurrentValue(uint32_t index) {
  const VariableRecord& variable = Model().variables[index];
  const size_t size = FindCacheEntry(Values().current, index)->size();
  return size > 0 &&
         (size == variable.size || variable.is_private || IsDirectNvramVariable(index, variable));
}

std::vector<uint32_t> VariablesOf(efi::HiiHandle form_set) {
  std::vector<uint32_t> indexes;
  for (uint32_t index = 0; const VariableRecord* variable = GetVariableRecord(index); ++index) {
    if (variable->handle == form_set && !IsConvertedVariable(index)) indexes.push_back(index);
  }
  return indexes;
}

// The stored value becomes the current one, and both kinds of default start from it. A private
// variable has no storage, so its current value starts empty.
void ReadValueAnew(uint32_t index) {
  const Bytes stored = ReadStored(index);
  StartDefaults(index, stored);
  Values().current[index] = Model().variables[index].is_private ? Bytes() : stored;
}

void LoadFormSetDefaults(efi::HiiHandle form_set, std::span<const uint32_t> indexes) {
  for (const PageRecord& page : Model().pages) {
    if (page.handle == form_set) LoadControlDefaults(page);
  }
  ApplyDefaultStores(indexes);
}

// A variable that holds nothing takes its defaults whole. A private one takes, at its declared
// size, the defaults past the end of what it holds: those of its new questions.
void FillInDefaults(uint32_t index) {
  ValueCacheEntry* defaults = FindCacheEntry(Values().optimized_defaults, index);
  if (!defaults) return;
  ValueCacheEntry& current = Values().current[index];
  const VariableRecord& variable = Model().variables[index];
  if (!variable.is_private) {
    if (current.empty()) current = *defaults;
    return;
  }
  defaults->resize(variable.size);
  if (current.size() < defaults->size())
    AppendBytes(current, ByteView(*defaults).subspan(current.size()));
}

}  // namespace

bool IsPasswordByte(uint32_t index, size_t offset) {
  return index == VariableIndex::EngineSetup && offset < kEnginePasswordsSize;
}

// Every default goes through here, because none may touch the passwords.
void WriteDefault(ValueCache& cache, uint32_t index, size_t offset, ByteView value) {
  const size_t skipped =
      IsPasswordByte(index, offset) ? std::min(kEnginePasswordsSize - offset, value.size()) : 0;
  UpdateCacheBytes(cache, index, offset + skipped, value.subspan(skipped));
}

Status LoadDefaults() {
  if (Model().variables.empty()) return Status::NotReady;
  BuildDefaultCaches();
  LoadDefaultOrders();
  Values().saved_language = GetVariableByIndex(VariableIndex::Language);
  DispatchHook(Hooks().after_defaults_built);
  return Status::Success;
}

void LoadControlDefaults(const PageRecord& page) {
  if (!page.handle) return;
  for (const ControlRecord& control : page.controls) {
    WriteControlDefault(Values().optimized_defaults, control, control.standard_default);
    WriteControlDefault(Values().fail_safe_defaults, control, control.manufacturing_default);
  }
}

// A form set that grows keeps what the user has set wherever it still fits, and defaults fill in
// only where there is no value. A variable of the form set whose entry no longer fits is read
// anew; the form set's control defaults and default stores then go over the defaults; last, the
// defaults fill in what is missing.
void GrowValueCaches(efi::HiiHandle form_set) {
  if (Values().current.empty()) return;
  const std::vector<uint32_t> indexes = VariablesOf(form_set);
  for (const uint32_t index : indexes) {
    if (!KeepsCurrentValue(index)) ReadValueAnew(index);
  }
  LoadFormSetDefaults(form_set, indexes);
  for (const uint32_t index : indexes) FillInDefaults(index);
}

ValueCache LoadDefaultsFromControls(DefaultSet set) {
  ValueCache cache = CloneVariableSnapshot();
  ForEachControl([&](const ControlRecord& control) {
    if (IsDirectNvramVariable(control.variable_index, Model().variables[control.variable_index]))
      return;
    WriteControlDefault(
        cache, control,
        set == DefaultSet::Standard ? control.standard_default : control.manufacturing_default);
  });
  return cache;
}

void LoadDefaultValues(const ValueCache& defaults, const MessageRecord* confirmation) {
  if (confirmation && !Confirm(*confirmation)) return;
  {
    const ValuesKeptByAccess kept;
    ScopedValue round(Callbacks().in_form_callback, true);
    ForEachControl([&](const ControlRecord& control) { LoadDefaultValue(control, defaults); });
    kept.PutBack();
    SignalNamedEvent(kDefaultsLoadedEvent);
  }
  PublishLegacyDeviceCount();
  Values().reset_needed = true;
  DispatchHook(Hooks().after_load_defaults);
  RequestTextApplicationRedraw();
}

Status LoadDefaultStore(const ControlRecord& reset_button, uint16_t default_id) {
  constexpr uint16_t kKeptAsOptimized = 1;
  if (!reset_button.IsLive()) return Status::Unsupported;
  const ValuesKeptByAccess kept;
  Status status = Status::Success;
  for (const ControlRecord& control : GetPageRecord(reset_button.page_number)->controls) {
    if (control.value_width == 0 || IsPasswordByte(control.variable_index, control.value_offset))
      continue;
    for (const auto& [id, value] : control.extra_defaults) {
      if (id == default_id) status = SetControlValue(control, value);
    }
    if (!control.Has(ControlRecord::kDefaultByExpression)) continue;
    const Bytes value = EvaluateDefaultExpression(control);
    if (value.empty()) continue;
    status = SetControlValue(control, value);
    if (default_id == kKeptAsOptimized)
      WriteControlDefault(Values().optimized_defaults, control, value);
  }
  kept.PutBack();
  return status;
}

void PublishLegacyDeviceCount() {
  if (const BootOption* group = CurrentLegacyGroup()) {
    SetQuestionNumber(VariableIndex::LegacyDeviceCount, 0, sizeof(uint16_t),
                      group->legacy_devices.size());
  }
}

Status LoadPreviousValues(bool confirm) {
  if (confirm && !Confirm(kLoadPreviousValuesMessage)) return Status::Aborted;
  ValueState& values = Values();
  UndoOptionDeletions();
  FreeVariableSnapshot();
  LoadVariableCache(&values.optimized_defaults);
  // The language question has written through to storage.
  SetVariableByIndex(VariableIndex::Language, values.saved_language);
  DispatchHook(Hooks().after_discard);
  PublishLegacyDeviceCount();
  if (!values.changes_saved) values.reset_needed = false;
  InvokeAllFormCallbacks(FormEvent::Retrieve);
  RequestTextApplicationRedraw();
  return SignalNamedEvent(kPreviousValuesLoadedEvent);
}
