#include "engine/base/value_cache.h"

#include <algorithm>
#include <utility>

#include "engine/base/engine_state.h"
#include "engine/base/hooks.h"
#include "engine/base/model.h"
#include "engine/base/storage.h"
#include "engine/base/text_application.h"
#include "engine/boot/bbs_table.h"
#include "engine/boot/boot_options.h"
#include "engine/boot/legacy_devices.h"
#include "engine/boot/legacy_order.h"
#include "engine/strings/languages.h"
#include "engine/values/order_slots.h"
#include "platform/base/text.h"

namespace {

// The engine's own bookkeeping: a write to one of these is no change by the user.
constexpr uint32_t kUnwatchedVariables[] = {4,  9,  10, 11, 12, 13, 14, 15, 17, 18,
                                            19, 20, 22, 24, 25, 26, 27, 28, 29, 30};

void MarkDisabledOptions(ValueCacheEntry& entry, LoadOptionList& list) {
  for (size_t offset = 0; const auto number = LoadAt<uint16_t>(entry, offset);
       offset += sizeof(uint16_t)) {
    const BootOption* option = list.Find(*number);
    if (option && !option->IsActive() && !option->IsHidden())
      StoreAt(entry, offset, list.disabled_marker);
  }
}

// Setup has rows for the devices that are there. A device that has gone for now keeps its entry as
// stored, mark and all, behind them, for the save to put back in its place.
void MarkDisabledDevices(ValueCacheEntry& entry) {
  const auto table = BbsTable::Get();
  for (size_t offset = 0; auto group = ReadLegacyGroup(entry, offset);
       offset += LegacyGroup::kHeaderSize + group->entries.size() * sizeof(uint16_t)) {
    ShowGroupInSetup(*group, table ? &*table : nullptr);
    WriteLegacyGroup(entry, *group);
  }
}

// The boot flow goes on using the values after setup has freed them.
ValueCache& CurrentCache() {
  if (Values().current.empty()) LoadVariableCache();
  return Values().current;
}

ValueCache& CacheToRead(ValueSource source) {
  ValueState& values = Values();
  if (source == ValueSource::OptimizedDefaults) return values.optimized_defaults;
  const bool only_defaults = values.current.empty() && !values.optimized_defaults.empty();
  return only_defaults ? values.optimized_defaults : CurrentCache();
}

std::optional<uint16_t> GetLanguageIndex() {
  const std::string code = AsciiFromBytes(CopyCacheEntry(VariableIndex::Language));
  const auto found = std::ranges::find(Languages(), code, &LanguageEntry::code);
  if (found == Languages().end()) return std::nullopt;
  return found - Languages().begin();
}

// The new bytes of a converted variable; nothing when the value is not one that it can take.
std::optional<Bytes> ConvertQuestionValue(uint32_t index, size_t offset, ByteView data) {
  if (data.empty()) return std::nullopt;
  const auto value = static_cast<uint16_t>(LoadUnsigned(data));
  switch (index) {
    case VariableIndex::BootOrder:
      return SetBootOrderSlot(offset, value);
    case VariableIndex::DriverOrder:
      return SetDriverOrderSlot(offset, value);
    case VariableIndex::LegacyDevOrder:
      return SetLegacyOrderSlot(offset, value);
    default:
      if (value >= Languages().size()) return std::nullopt;
      return TerminatedBytes(Languages()[value].code);
  }
}

Status ReplaceEntry(uint32_t index, Bytes data) {
  ValueCacheEntry* entry = FindCacheEntry(CurrentCache(), index);
  if (!entry || data.empty()) return Status::InvalidParameter;
  *entry = std::move(data);
  return Status::Success;
}

// What follows a write to the current cache that ended with `status`.
Status AnnounceChange(uint32_t index, Status status) {
  if (index == VariableIndex::Language && !IsError(status)) {
    RequestTextApplicationRedraw();
    status = SetVariableByIndex(index, CopyCacheEntry(index));
  }
  if (std::ranges::count(kUnwatchedVariables, index) == 0) {
    DispatchHook(Hooks().value_changed);
    Values().value_changed = true;
  }
  return status;
}

bool HasValue(const ControlRecord& control) {
  return control.value_width > 0 && (!control.package || control.IsLive());
}

}  // namespace

ValueState& Values() {
  static ValueState values;
  return values;
}

ValueCacheEntry* FindCacheEntry(ValueCache& cache, uint32_t index) {
  const size_t count = Model().variables.size();
  if (cache.empty() || index >= count) return nullptr;
  if (cache.size() < count) cache.resize(count);
  return &cache[index];
}

void MarkDisabledEntries(uint32_t index, ValueCacheEntry& entry) {
  if (index == VariableIndex::BootOrder) MarkDisabledOptions(entry, LoadOptions().boot);
  if (index == VariableIndex::DriverOrder) MarkDisabledOptions(entry, LoadOptions().driver);
  if (index == VariableIndex::LegacyDevOrder) MarkDisabledDevices(entry);
}

ValueCache CloneVariableSnapshot() {
  ValueCache& snapshot = Values().stored_snapshot;
  const size_t count = Model().variables.size();
  if (snapshot.size() != count || Engine().post_status <= PostStatus::EnteringSetup) {
    ValueCache stored(count);
    for (uint32_t index = 0; index < count; ++index) stored[index] = GetVariableByIndex(index);
    snapshot = std::move(stored);
  } else if (count > VariableIndex::DynamicPageCount) {
    snapshot[VariableIndex::DynamicPageCount] = ReadVariableCached(VariableIndex::DynamicPageCount);
  }
  return snapshot;
}

void FreeVariableSnapshot() {
  Values().stored_snapshot = {};
}

void FreeValueCache() {
  for (ValueCacheEntry& entry : Values().current) Wipe(entry);
  Values().current = {};
}

Status LoadVariableCache(const ValueCache* defaults) {
  if (Model().variables.empty()) return Status::NotReady;
  if (!Values().current.empty()) FreeVariableSnapshot();
  FreeValueCache();

  ValueCache cache = CloneVariableSnapshot();
  for (uint32_t index = 0; index < cache.size(); ++index) {
    ValueCacheEntry& entry = cache[index];
    if (entry.empty() && defaults && index < defaults->size()) entry = (*defaults)[index];
    if (Model().variables[index].is_private) entry.resize(Model().variables[index].size);
    MarkDisabledEntries(index, entry);
  }
  if (VariableIndex::LegacyDevOrder < cache.size())
    PlaceLegacyGroupsAsStored(cache[VariableIndex::LegacyDevOrder]);
  Values().current = std::move(cache);
  return Status::Success;
}

void ReloadCacheEntry(ValueCache& cache, uint32_t index) {
  Bytes stored = GetVariableByIndex(index);
  ValueCacheEntry* entry = FindCacheEntry(cache, index);
  if (entry && !stored.empty()) *entry = std::move(stored);
}

void RefreshCacheEntry(uint32_t index) {
  ReloadCacheEntry(CurrentCache(), index);
}

void RefreshOrderEntry(uint32_t index) {
  RefreshCacheEntry(index);
  if (ValueCacheEntry* entry = FindCacheEntry(Values().current, index))
    MarkDisabledEntries(index, *entry);
}

Bytes CopyCacheEntry(uint32_t index, size_t max_size) {
  const ValueCacheEntry* entry = FindCacheEntry(Values().current, index);
  if (!entry) return {};
  return ToVector(ByteView(*entry).first(std::min(entry->size(), max_size)));
}

Bytes ReadVariableCached(uint32_t index) {
  Bytes cached = CopyCacheEntry(index);
  return cached.empty() ? GetVariableByIndex(index) : cached;
}

Status ReadCacheBytes(ValueCache& cache, uint32_t index, size_t offset, std::span<uint8_t> out) {
  const ValueCacheEntry* entry = FindCacheEntry(cache, index);
  if (!entry || out.empty()) return Status::InvalidParameter;
  // Asking a failing driver again for every condition would only slow each page down.
  if (entry->empty() && !Model().variables[index].read_failed) ReloadCacheEntry(cache, index);
  if (entry->empty()) return Status::InvalidParameter;
  CopyPadded(out, ByteView(*entry).subspan(std::min(offset, entry->size())));
  return Status::Success;
}

Status UpdateCacheBytes(ValueCache& cache, uint32_t index, size_t offset, ByteView data) {
  ValueCacheEntry* entry = FindCacheEntry(cache, index);
  if (!entry || data.empty()) return Status::InvalidParameter;
  entry->resize(std::max(entry->size(), offset + data.size()));
  std::ranges::copy(data, entry->begin() + offset);
  return Status::Success;
}

Status GetQuestionValue(uint32_t index, size_t offset, std::span<uint8_t> out, ValueSource source) {
  const Status status = ReadCacheBytes(CacheToRead(source), index, offset, out);
  if (IsError(status) || index != VariableIndex::Language) return status;
  if (const auto position = GetLanguageIndex()) StoreUnsigned(out, *position);
  return Status::Success;
}

Status SetQuestionValueSilently(uint32_t index, size_t offset, ByteView data) {
  ValueCache& cache = CurrentCache();
  if (!IsConvertedVariable(index)) return UpdateCacheBytes(cache, index, offset, data);
  return ReplaceEntry(index, ConvertQuestionValue(index, offset, data).value_or(Bytes()));
}

Status SetQuestionValue(uint32_t index, size_t offset, ByteView data) {
  const Status status = SetQuestionValueSilently(index, offset, data);
  if (IsError(status) && IsConvertedVariable(index)) return status;
  return AnnounceChange(index, status);
}

Status SetWholeVariable(uint32_t index, ByteView data) {
  return AnnounceChange(index, ReplaceEntry(index, ToVector(data)));
}

std::optional<uint64_t> GetQuestionNumber(uint32_t index, size_t offset, size_t width,
                                          ValueSource source) {
  uint64_t number = 0;
  const auto bytes = MutableBytesOf(number).first(std::min(width, sizeof(number)));
  if (IsError(GetQuestionValue(index, offset, bytes, source))) return std::nullopt;
  return number;
}

Status SetQuestionNumber(uint32_t index, size_t offset, size_t width, uint64_t value) {
  return SetQuestionValue(index, offset, BytesOf(value).first(std::min(width, sizeof(value))));
}

std::optional<Bytes> GetControlValue(const ControlRecord& control, ValueSource source) {
  Bytes value(control.value_width);
  if (!HasValue(control) ||
      IsError(GetQuestionValue(control.variable_index, control.value_offset, value, source)))
    return std::nullopt;
  return value;
}

std::optional<uint64_t> GetControlNumber(const ControlRecord& control, ValueSource source) {
  if (!HasValue(control)) return std::nullopt;
  return GetQuestionNumber(control.variable_index, control.value_offset, control.value_width,
                           source);
}

Status SetControlValue(const ControlRecord& control, ByteView data) {
  if (!HasValue(control)) return Status::InvalidParameter;
  Bytes value(control.value_width);
  CopyPadded(value, data);
  const Status status = SetQuestionValue(control.variable_index, control.value_offset, value);
  Wipe(value);
  return status;
}

Status SetControlNumber(const ControlRecord& control, uint64_t value) {
  return SetControlValue(control, BytesOf(value));
}
