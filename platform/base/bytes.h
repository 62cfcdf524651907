// Runs of bytes, owned and borrowed, and checked access to the little-endian values in them.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

using Bytes = std::vector<uint8_t>;
using ByteView = std::span<const uint8_t>;
using MutableByteView = std::span<uint8_t>;

inline Bytes ToVector(ByteView bytes) {
  return {bytes.begin(), bytes.end()};
}

template <typename T>
concept PlainData = std::is_trivially_copyable_v<T>;

// The bytes of one object.
template <PlainData T>
ByteView BytesOf(const T& object) {
  return {reinterpret_cast<const uint8_t*>(&object), sizeof(T)};
}

template <PlainData T>
MutableByteView MutableBytesOf(T& object) {
  return {reinterpret_cast<uint8_t*>(&object), sizeof(T)};
}

// The bytes of the elements of a vector, array, span or string (without its terminator).
template <typename Range>
ByteView ElementBytes(const Range& range) {
  return {reinterpret_cast<const uint8_t*>(std::data(range)),
          std::size(range) * sizeof(*std::data(range))};
}

// Whether `size` bytes at `offset` lie inside `total` bytes. It cannot overflow.
constexpr bool Fits(size_t total, size_t offset, size_t size) {
  return offset <= total && size <= total - offset;
}

inline std::optional<ByteView> Slice(ByteView bytes, size_t offset, size_t size) {
  if (!Fits(bytes.size(), offset, size)) return std::nullopt;
  return bytes.subspan(offset, size);
}

template <PlainData T>
std::optional<T> LoadAt(ByteView bytes, size_t offset) {
  if (!Fits(bytes.size(), offset, sizeof(T))) return std::nullopt;
  T value;
  std::memcpy(&value, bytes.data() + offset, sizeof(T));
  return value;
}

// Writes nothing and returns false when the value does not fit.
template <PlainData T>
bool StoreAt(MutableByteView bytes, size_t offset, const T& value) {
  if (!Fits(bytes.size(), offset, sizeof(T))) return false;
  std::memcpy(bytes.data() + offset, &value, sizeof(T));
  return true;
}

inline void AppendBytes(Bytes& out, ByteView bytes) {
  out.insert(out.end(), bytes.begin(), bytes.end());
}

template <PlainData T>
void AppendValue(Bytes& out, const T& value) {
  AppendBytes(out, BytesOf(value));
}

// The whole elements in `bytes`; a trailing fragment is dropped.
template <PlainData T>
std::vector<T> ToElements(ByteView bytes) {
  std::vector<T> elements(bytes.size() / sizeof(T));
  if (!elements.empty()) std::memcpy(elements.data(), bytes.data(), elements.size() * sizeof(T));
  return elements;
}

// The first eight bytes, or as many as there are, as a little-endian number.
uint64_t LoadUnsigned(ByteView bytes);
int64_t LoadSigned(ByteView bytes);
// Fills all of `bytes`: the number is cut or zero-extended.
void StoreUnsigned(MutableByteView bytes, uint64_t value);

// Copies as much as fits and zeroes the rest of the destination.
void CopyPadded(MutableByteView destination, ByteView source);

bool SameBytes(ByteView a, ByteView b);
bool IsAllZero(ByteView bytes);

// Zeroes a secret in a way that the optimiser cannot remove.
void Wipe(MutableByteView bytes);
