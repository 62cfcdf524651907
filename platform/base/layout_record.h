// A record of the bytes of a variable that a layout names: a bit a byte, the lowest bit first. The
// forms driver keeps one beside each variable that it stores, and the user's defaults carry one for
// each variable that they hold, so that a later layout can tell its new bytes from the old.
#pragma once

#include <cstddef>

#include "platform/base/bytes.h"

inline constexpr size_t kBitsPerByte = 8;

// The size of a record that can name every byte of a variable of `variable_size` bytes.
constexpr size_t LayoutRecordSize(size_t variable_size) {
  return (variable_size + kBitsPerByte - 1) / kBitsPerByte;
}

// A byte past the record's end is not named.
inline bool IsNamedByte(ByteView record, size_t byte) {
  const size_t index = byte / kBitsPerByte;
  return index < record.size() && (record[index] >> (byte % kBitsPerByte) & 1) != 0;
}

// Names `count` bytes from `offset`, growing the record as needed.
inline void NameBytes(Bytes& record, size_t offset, size_t count) {
  const size_t end = offset + count;
  if (record.size() * kBitsPerByte < end) record.resize((end + kBitsPerByte - 1) / kBitsPerByte);
  for (size_t byte = offset; byte < end; ++byte)
    record[byte / kBitsPerByte] |= static_cast<uint8_t>(1u << (byte % kBitsPerByte));
}
