#include "engine/values/user_defaults.h"

#include <algorithm>

#include "engine/base/hooks.h"
#include "engine/base/model.h"
#include "engine/base/storage.h"
#include "engine/base/value_cache.h"
#include "engine/values/default_bytes.h"
#include "engine/values/value_checks.h"
#include "platform/base/byte_reader.h"
#include "platform/base/layout_record.h"
#include "platform/base/text.h"

namespace {

// The snapshot is a u32 count and that many records, each a header and the variable's bytes.
struct [[gnu::packed]] RecordHeader {
  uint32_t index;
  uint16_t size;
  uint8_t identity[96];  // The GUID, and the name in a field of 40 characters.
};
static_assert(sizeof(RecordHeader) == 102);

// The first record of a snapshot may be its layout: under this GUID, it holds no variable but the
// layout records of the questions' bytes when the snapshot was taken, one after the other, one for
// each record that follows, each as long as that record needs. A firmware that knows no layout
// finds no variable for it, and passes it over. A snapshot from before there were layouts has none.
constexpr Guid kLayoutGuid = "D6B17277-FFE3-4804-9F19-50E25322EC72"_guid;
constexpr std::u16string_view kLayoutName = u"Layout";

constexpr uint32_t kLeftOut[] = {VariableIndex::UserDefaults,    VariableIndex::FormTable,
                                 VariableIndex::BootOrder,       VariableIndex::LegacyDevOrder,
                                 VariableIndex::BootOptionCount, VariableIndex::BootMenuItemCount};

RecordHeader MakeHeader(uint32_t index, size_t size, const Guid& guid, std::u16string_view name) {
  RecordHeader header{index, static_cast<uint16_t>(size), {}};
  Bytes identity = ToVector(BytesOf(guid));
  AppendBytes(identity, ElementBytes(name));
  CopyPadded(std::span(header.identity).first(sizeof(header.identity) - sizeof(char16_t)),
             identity);
  return header;
}

// Nothing for a variable that has no place in the snapshot.
std::optional<RecordHeader> HeaderOf(uint32_t index) {
  const ValueCacheEntry* entry = FindCacheEntry(Values().current, index);
  if (!entry || entry->size() > UINT16_MAX || std::ranges::count(kLeftOut, index) > 0)
    return std::nullopt;
  const VariableRecord& variable = Model().variables[index];
  if (variable.is_private) return std::nullopt;
  return MakeHeader(index, entry->size(), variable.guid, variable.name);
}

// The layout records of the model's questions as they stand now, by variable index.
std::vector<Bytes> QuestionLayouts() {
  std::vector<Bytes> layouts(Model().variables.size());
  ForEachControl([&](const ControlRecord& control) {
    if (control.value_width == 0 || !control.IsLive() || control.variable_index >= layouts.size())
      return;
    NameBytes(layouts[control.variable_index], control.value_offset, control.value_width);
  });
  return layouts;
}

// The layouts of a snapshot's records, taken in turn.
class SavedLayouts {
 public:
  explicit SavedLayouts(ByteView layouts) : in_(layouts) {}
  // Nothing once the layouts have run short.
  std::optional<ByteView> Next(size_t record_size) {
    const ByteView layout = in_.Bytes(LayoutRecordSize(record_size));
    return in_.Ok() ? std::optional(layout) : std::nullopt;
  }

 private:
  ByteReader in_;
};

// A variable that has grown since the snapshot, to the size that its form set gives it now, takes
// a shorter record. One of the variables whose value is converted, such as the language, does not.
bool Fits(const RecordHeader& record, uint32_t index) {
  const auto header = HeaderOf(index);
  if (!header || !SameBytes(header->identity, record.identity)) return false;
  const bool has_grown = record.size < header->size && !IsConvertedVariable(index) &&
                         header->size == Model().variables[index].size;
  return record.size == header->size || has_grown;
}

// Indexes move when other drivers come and go.
std::optional<uint32_t> FindVariableOf(const RecordHeader& record) {
  if (Fits(record, record.index)) return uint32_t{record.index};
  for (uint32_t index = 0; index < Model().variables.size(); ++index) {
    if (Fits(record, index)) return index;
  }
  return std::nullopt;
}

// The variable's bytes from its record. A byte that a question holds now but that none held when
// the snapshot was taken, or that lies past the snapshot's end, takes its default; the snapshot
// holds no choice for it. Without a layout record, every byte of the snapshot counts as held.
Bytes RestoredBytes(uint32_t index, ByteView saved, std::optional<ByteView> saved_layout,
                    ByteView layout) {
  Bytes bytes = Values().current[index];
  const ValueCacheEntry* defaults = FindCacheEntry(Values().optimized_defaults, index);
  for (size_t byte = 0; byte < bytes.size(); ++byte) {
    const bool in_snapshot = byte < saved.size();
    const bool held_then = in_snapshot && (!saved_layout || IsNamedByte(*saved_layout, byte));
    const bool held_now = IsNamedByte(layout, byte);
    if (in_snapshot && (held_then || !held_now)) {
      bytes[byte] = saved[byte];
    } else if (held_now && defaults && byte < defaults->size()) {
      bytes[byte] = (*defaults)[byte];
    }
  }
  return bytes;
}

}  // namespace

Status SaveUserDefaults() {
  if (Values().current.empty()) return Status::NotReady;
  const std::vector<Bytes> layouts = QuestionLayouts();
  Bytes layout;
  Bytes records;
  uint32_t count = 1;
  for (uint32_t index = 0; index < Model().variables.size(); ++index) {
    const auto header = HeaderOf(index);
    if (!header) continue;
    Bytes variable_layout = layouts[index];
    variable_layout.resize(LayoutRecordSize(header->size));
    AppendBytes(layout, variable_layout);
    AppendValue(records, *header);
    AppendBytes(records, Values().current[index]);
    ++count;
  }
  if (layout.size() > UINT16_MAX) return Status::OutOfResources;
  Bytes snapshot = ToVector(BytesOf(count));
  AppendValue(snapshot,
              MakeHeader(VariableIndex::UserDefaults, layout.size(), kLayoutGuid, kLayoutName));
  AppendBytes(snapshot, layout);
  AppendBytes(snapshot, records);
  return SetVariableByIndex(VariableIndex::UserDefaults, snapshot);
}

void RestoreUserDefaults() {
  const Bytes snapshot = CopyCacheEntry(VariableIndex::UserDefaults);
  if (snapshot.empty()) return;
  const ValuesKeptByAccess kept;
  const std::vector<Bytes> layouts = QuestionLayouts();
  const RecordHeader layout_header =
      MakeHeader(VariableIndex::UserDefaults, 0, kLayoutGuid, kLayoutName);
  std::optional<SavedLayouts> saved_layouts;
  ByteReader in(snapshot);
  const uint32_t count = in.U32();
  for (uint32_t left = count; left > 0; --left) {
    const auto record = in.Read<RecordHeader>();
    const ByteView data = in.Bytes(record.size);
    if (!in.Ok()) break;
    if (left == count && SameBytes(record.identity, layout_header.identity)) {
      saved_layouts.emplace(data);
      continue;
    }
    const auto saved_layout = saved_layouts ? saved_layouts->Next(record.size) : std::nullopt;
    const auto index = FindVariableOf(record);
    if (index && !IsStatusVariable(*index)) {
      WriteDefault(Values().current, *index, 0,
                   RestoredBytes(*index, data, saved_layout, layouts[*index]));
    }
  }
  kept.PutBack();
  DispatchHook(Hooks().after_import_values);
  Values().reset_needed = true;
}
