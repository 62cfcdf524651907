// Seam: defined by engine/values.
// Setup never edits a variable in place: it keeps a copy of every variable, and questions read and
// write those copies until the user saves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/base/variable_index.h"
#include "platform/base/bytes.h"
#include "platform/uefi/types.h"

struct ControlRecord;

// One variable's bytes. References to it go stale at any save, discard, reload or growth.
using ValueCacheEntry = Bytes;
// By variable index. A cache that has not been built is empty.
using ValueCache = std::vector<ValueCacheEntry>;

struct ValueState {
  ValueCache current;
  ValueCache optimized_defaults;
  ValueCache fail_safe_defaults;
  ValueCache stored_snapshot;
  // As at the first setup entry of this boot; it outlives the run. A variable that was added since
  // has no entry.
  ValueCache setup_entry_values;

  bool value_changed = false;  // Set by SetQuestionValue; the front end clears it.
  bool reset_needed = false;   // The machine is reset when setup ends.
  bool changes_saved = false;  // While set, a discard keeps reset_needed.
  Bytes saved_language;        // What LoadPreviousValues writes back. Every save refreshes it.
};

ValueState& Values();

// Rebuilds the current cache from storage. `defaults` fills the entries that storage leaves empty.
// In the three orders, disabled entries become the disabled marker.
Status LoadVariableCache(const ValueCache* defaults = nullptr);
// Every variable as stored. Once booting has begun, the snapshot is not read again.
ValueCache CloneVariableSnapshot();
void FreeVariableSnapshot();
void FreeValueCache();

// Replace an entry by the stored variable, unless there is none.
void ReloadCacheEntry(ValueCache& cache, uint32_t index);
void RefreshCacheEntry(uint32_t index);
// RefreshCacheEntry for one of the three orders, with its disabled markers.
void RefreshOrderEntry(uint32_t index);

// Puts the disabled marker in place of the disabled entries, if the variable is one of the orders.
void MarkDisabledEntries(uint32_t index, ValueCacheEntry& entry);

// Null when the cache has not been built or there is no such variable.
ValueCacheEntry* FindCacheEntry(ValueCache& cache, uint32_t index);
// The current entry, at most `max_size` bytes of it; empty when there is none.
Bytes CopyCacheEntry(uint32_t index, size_t max_size = SIZE_MAX);
// The current entry, or else the stored variable.
Bytes ReadVariableCached(uint32_t index);

// Loads an empty entry first. Bytes past its end read as zero.
Status ReadCacheBytes(ValueCache& cache, uint32_t index, size_t offset, std::span<uint8_t> out);
// Writes, growing the entry as needed. An empty entry is not loaded first.
Status UpdateCacheBytes(ValueCache& cache, uint32_t index, size_t offset, ByteView data);

enum class ValueSource : uint8_t { Current, OptimizedDefaults };

// The value of the language variable is a position in Languages().
Status GetQuestionValue(uint32_t index, size_t offset, std::span<uint8_t> out,
                        ValueSource source = ValueSource::Current);
// The language is written to storage at once. For an order, the value is the choice for the slot
// at `offset`, and the rest of the order is rearranged around it.
Status SetQuestionValue(uint32_t index, size_t offset, ByteView data);
// The same with no write to storage, no hook and no value_changed.
Status SetQuestionValueSilently(uint32_t index, size_t offset, ByteView data);
// SetQuestionValue for the variable's own bytes, with no conversion.
Status SetWholeVariable(uint32_t index, ByteView data);

// The same for little-endian numbers of up to eight bytes.
std::optional<uint64_t> GetQuestionNumber(uint32_t index, size_t offset, size_t width,
                                          ValueSource source = ValueSource::Current);
Status SetQuestionNumber(uint32_t index, size_t offset, size_t width, uint64_t value);

// The same at a control's place and full width. They fail for a control that is no longer live.
std::optional<Bytes> GetControlValue(const ControlRecord& control,
                                     ValueSource source = ValueSource::Current);
std::optional<uint64_t> GetControlNumber(const ControlRecord& control,
                                         ValueSource source = ValueSource::Current);
// `data` is cut or zero-filled to the width.
Status SetControlValue(const ControlRecord& control, ByteView data);
Status SetControlNumber(const ControlRecord& control, uint64_t value);
