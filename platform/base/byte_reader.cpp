#include "platform/base/byte_reader.h"

namespace {

template <typename Char>
std::basic_string<Char> ReadUntilNul(ByteReader& in) {
  std::basic_string<Char> text;
  while (const Char character = in.Read<Char>()) text.push_back(character);
  if (!in.Ok()) text.clear();
  return text;
}

}  // namespace

ByteView ByteReader::Bytes(size_t count) {
  if (count > Remaining()) {
    Fail();
    return {};
  }
  offset_ += count;
  return bytes_.subspan(offset_ - count, count);
}

std::u16string ByteReader::Ucs2UntilNul() {
  return ReadUntilNul<char16_t>(*this);
}

std::string ByteReader::AsciiUntilNul() {
  return ReadUntilNul<char>(*this);
}

void ByteReader::Seek(size_t offset) {
  if (!ok_ || offset > bytes_.size()) {
    Fail();
    return;
  }
  offset_ = offset;
}

void ByteReader::Fail() {
  ok_ = false;
  offset_ = bytes_.size();
}
