// The bounded reader for all bytes that come from outside. A read past the end gives zeros or
// nothing and fails the reader for good, so a parser reads its fields and asks Ok() once.
#pragma once

#include <string>

#include "platform/base/bytes.h"
#include "platform/uefi/guid.h"

class ByteReader {
 public:
  explicit ByteReader(ByteView bytes) : bytes_(bytes) {}

  bool Ok() const { return ok_; }
  // True for a failed reader too, which ends every loop over it.
  bool AtEnd() const { return Remaining() == 0; }
  size_t Offset() const { return offset_; }
  size_t Remaining() const { return bytes_.size() - offset_; }

  template <PlainData T>
  T Read() {
    return LoadAt<T>(Bytes(sizeof(T)), 0).value_or(T{});
  }

  uint8_t U8() { return Read<uint8_t>(); }
  uint16_t U16() { return Read<uint16_t>(); }
  uint32_t U24() { return static_cast<uint32_t>(LoadUnsigned(Bytes(3))); }
  uint32_t U32() { return Read<uint32_t>(); }
  uint64_t U64() { return Read<uint64_t>(); }
  uint16_t BigU16() { return __builtin_bswap16(U16()); }
  uint32_t BigU32() { return __builtin_bswap32(U32()); }
  Guid ReadGuid() { return Read<Guid>(); }

  ByteView Bytes(size_t count);
  ByteView Rest() { return Bytes(Remaining()); }

  // These consume the terminator, and fail without one.
  std::u16string Ucs2UntilNul();
  std::string AsciiUntilNul();

  void Skip(size_t count) { Bytes(count); }
  void Seek(size_t offset);
  // For a parser that finds a field out of range.
  void Fail();

 private:
  ByteView bytes_;
  size_t offset_ = 0;
  bool ok_ = true;
};
