// Seam: defined by engine/values.
// Where a variable's bytes are kept: in NVRAM, with the driver of its form set, or only in the
// value cache.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/records.h"
#include "engine/base/variable_index.h"

// Whether the variable is reached with GetVariable and SetVariable.
bool IsDirectNvramVariable(uint32_t index, const VariableRecord& variable);

// Whether the variable reports on the running system, so that no older value may be put into it.
bool IsStatusVariable(uint32_t index);

// The stored variable; empty when there is none.
Bytes GetVariableByIndex(uint32_t index);
// Writes the variable, unless it is read-only or cache-only, and refreshes its current entry.
Status SetVariableByIndex(uint32_t index, ByteView data);
// The write alone.
Status StoreVariable(uint32_t index, ByteView data);
// StoreVariable for a save: an error that loses none of the user's changes is a success.
Status CommitVariable(uint32_t index, ByteView data);

// Through the driver of the variable's form set. A read gives exactly `width` bytes.
std::optional<Bytes> ReadQuestionStorage(const VariableRecord& variable, size_t offset,
                                         size_t width);
Status WriteVariableStorage(const VariableRecord& variable, ByteView data);
Status RouteConfig(efi::HiiHandle form_set, const std::u16string& configuration);

// Brings a question's stored value into the cache. An interactive question whose value is the same
// gets a RETRIEVE callback.
Status RefreshQuestionValue(const ControlRecord& control);
