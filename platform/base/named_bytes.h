// The name of a run of bytes in a variable, as the form compiler writes it for each question and
// field: where the run lies and how long it is, typed by the layout that names it. Readers of those
// variables take a name and never a bare offset, so a byte moved in the forms moves for every
// reader, and no number can stand in for a name.
#pragma once

#include <cstddef>
#include <optional>

#include "platform/base/bytes.h"

template <typename Layout>
struct NamedBytes {
  size_t offset;
  size_t size;

  // One byte of a run of several, such as an entry of a table of flags.
  constexpr NamedBytes Byte(size_t index) const { return {offset + index, 1}; }

  // A variable of at least this many bytes holds the whole run.
  constexpr size_t End() const { return offset + size; }

  constexpr bool operator==(const NamedBytes&) const = default;
};

// A layout of a variable of its own carries the variable's name and GUID; one that several
// variables share (their names known only at run time) carries neither.
template <typename Layout>
concept VariableLayout = requires {
  Layout::kName;
  Layout::kGuid;
};

template <typename Layout>
std::optional<ByteView> Slice(ByteView bytes, NamedBytes<Layout> name) {
  return Slice(bytes, name.offset, name.size);
}

// A value wider than the name would take bytes of its neighbours: nothing, and nothing written.
template <PlainData T, typename Layout>
std::optional<T> LoadAt(ByteView bytes, NamedBytes<Layout> name) {
  if (sizeof(T) > name.size) return std::nullopt;
  return LoadAt<T>(bytes, name.offset);
}

template <PlainData T, typename Layout>
bool StoreAt(MutableByteView bytes, NamedBytes<Layout> name, const T& value) {
  if (sizeof(T) > name.size) return false;
  return StoreAt(bytes, name.offset, value);
}
