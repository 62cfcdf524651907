#include "platform/base/bytes.h"

#include <algorithm>

uint64_t LoadUnsigned(ByteView bytes) {
  uint64_t value = 0;
  CopyPadded(MutableBytesOf(value), bytes);
  return value;
}

int64_t LoadSigned(ByteView bytes) {
  if (bytes.empty()) return 0;
  const size_t spare_bits = 64 - 8 * std::min(bytes.size(), sizeof(uint64_t));
  return static_cast<int64_t>(LoadUnsigned(bytes) << spare_bits) >> spare_bits;
}

void StoreUnsigned(MutableByteView bytes, uint64_t value) {
  CopyPadded(bytes, BytesOf(value));
}

void CopyPadded(MutableByteView destination, ByteView source) {
  const size_t count = std::min(destination.size(), source.size());
  std::fill(std::copy_n(source.begin(), count, destination.begin()), destination.end(), 0);
}

bool SameBytes(ByteView a, ByteView b) {
  return std::ranges::equal(a, b);
}

bool IsAllZero(ByteView bytes) {
  return std::ranges::all_of(bytes, [](uint8_t byte) { return byte == 0; });
}

void Wipe(MutableByteView bytes) {
  for (volatile uint8_t& byte : bytes) byte = 0;
}
