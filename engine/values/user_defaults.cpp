#include "engine/values/user_defaults.h"

#include <algorithm>

#include "engine/base/hooks.h"
#include "engine/base/model.h"
#include "engine/base/storage.h"
#include "engine/base/value_cache.h"
#include "engine/values/default_bytes.h"
#include "engine/values/value_checks.h"
#include "platform/base/byte_reader.h"
#include "platform/base/text.h"

namespace {

// The snapshot is a u32 count and that many records, each a header and the variable's bytes.
struct [[gnu::packed]] RecordHeader {
  uint32_t index;
  uint16_t size;
  uint8_t identity[96];  // The GUID, and the name in a field of 40 characters.
};
static_assert(sizeof(RecordHeader) == 102);

constexpr uint32_t kLeftOut[] = {VariableIndex::UserDefaults,    VariableIndex::FormTable,
                                 VariableIndex::BootOrder,       VariableIndex::LegacyDevOrder,
                                 VariableIndex::BootOptionCount, VariableIndex::BootMenuItemCount};

// Nothing for a variable that has no place in the snapshot.
std::optional<RecordHeader> HeaderOf(uint32_t index) {
  const ValueCacheEntry* entry = FindCacheEntry(Values().current, index);
  if (!entry || entry->size() > UINT16_MAX || std::ranges::count(kLeftOut, index) > 0)
    return std::nullopt;
  const VariableRecord& variable = Model().variables[index];
  if (variable.is_private) return std::nullopt;

  RecordHeader header{index, static_cast<uint16_t>(entry->size()), {}};
  Bytes identity = ToVector(BytesOf(variable.guid));
  AppendBytes(identity, ElementBytes(variable.name));
  CopyPadded(std::span(header.identity).first(sizeof(header.identity) - sizeof(char16_t)),
             identity);
  return header;
}

bool Matches(const RecordHeader& record, uint32_t index) {
  const auto header = HeaderOf(index);
  return header && header->size == record.size && SameBytes(header->identity, record.identity);
}

// Indexes move when other drivers come and go.
std::optional<uint32_t> FindVariableOf(const RecordHeader& record) {
  if (Matches(record, record.index)) return uint32_t{record.index};
  for (uint32_t index = 0; index < Model().variables.size(); ++index) {
    if (Matches(record, index)) return index;
  }
  return std::nullopt;
}

}  // namespace

Status SaveUserDefaults() {
  if (Values().current.empty()) return Status::NotReady;
  uint32_t count = 0;
  Bytes snapshot(sizeof(count));
  for (uint32_t index = 0; index < Model().variables.size(); ++index) {
    const auto header = HeaderOf(index);
    if (!header) continue;
    AppendValue(snapshot, *header);
    AppendBytes(snapshot, Values().current[index]);
    ++count;
  }
  StoreAt(snapshot, 0, count);
  return SetVariableByIndex(VariableIndex::UserDefaults, snapshot);
}

void RestoreUserDefaults() {
  const Bytes snapshot = CopyCacheEntry(VariableIndex::UserDefaults);
  if (snapshot.empty()) return;
  const ValuesKeptByAccess kept;
  ByteReader in(snapshot);
  for (uint32_t left = in.U32(); left > 0; --left) {
    const auto record = in.Read<RecordHeader>();
    const ByteView data = in.Bytes(record.size);
    if (!in.Ok()) break;
    const auto index = FindVariableOf(record);
    if (index && !IsStatusVariable(*index)) WriteDefault(Values().current, *index, 0, data);
  }
  kept.PutBack();
  DispatchHook(Hooks().after_import_values);
  Values().reset_needed = true;
}
