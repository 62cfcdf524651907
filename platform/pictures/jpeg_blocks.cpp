#include "platform/pictures/jpeg_blocks.h"

#include <algorithm>

namespace {

constexpr uint8_t kEndOfBlock = 0x00;

// Where each coefficient lies in the block: the order runs to and fro along the diagonals.
constexpr std::array<uint8_t, kJpegBlockSize> kZigzag = [] {
  constexpr int kSide = kJpegBlockSide;
  std::array<uint8_t, kJpegBlockSize> order{};
  size_t next = 0;
  for (int diagonal = 0; diagonal < 2 * kSide - 1; ++diagonal) {
    for (int step = std::max(0, diagonal - kSide + 1); step <= std::min(diagonal, kSide - 1);
         ++step) {
      const int row = diagonal % 2 != 0 ? step : diagonal - step;
      order[next++] = static_cast<uint8_t>(row * kSide + diagonal - row);
    }
  }
  return order;
}();

// The factors of the transform in 14-bit fixed point: kSecantN is 1 / (2 cos(N pi / 16)).
constexpr uint32_t kSecant1 = 8352;
constexpr uint32_t kSecant2 = 8867;
constexpr uint32_t kSecant3 = 9852;
constexpr uint32_t kSecant4 = 11585;
constexpr uint32_t kSecant5 = 14745;
constexpr uint32_t kSecant6 = 21407;
constexpr uint32_t kSecant7 = 41990;

// Damaged data may overflow the product, which then wraps.
int32_t Times(int32_t value, uint32_t factor) {
  return static_cast<int32_t>(static_cast<uint32_t>(value) * factor) >> 14;
}

// Lee's inverse cosine transform of eight values, in place.
void InverseTransform(int16_t* values, size_t stride) {
  const auto x = [&](size_t i) -> int32_t { return values[i * stride]; };

  const int32_t sum04 = Times(x(0), kSecant4) + Times(x(4), kSecant4);
  const int32_t difference04 = Times(x(0), kSecant4) - Times(x(4), kSecant4);
  const int32_t sum26 = Times(x(2) + x(6), kSecant4);
  const int32_t outer26 = Times(x(2) + sum26, kSecant2);
  const int32_t inner26 = Times(x(2) - sum26, kSecant6);
  const std::array even{sum04 + outer26, difference04 + inner26, difference04 - inner26,
                        sum04 - outer26};

  const int32_t sum_odd = Times(x(1) + x(3) + x(5) + x(7), kSecant4);
  const int32_t sum35 = Times(x(3) + x(5), kSecant4);
  const int32_t outer13 = Times(x(1) + x(3) + sum_odd, kSecant2);
  const int32_t inner13 = Times(x(1) + x(3) - sum_odd, kSecant6);
  const std::array odd{
      Times(x(1) + sum35 + outer13, kSecant1), Times(x(1) - sum35 + inner13, kSecant3),
      Times(x(1) - sum35 - inner13, kSecant5), Times(x(1) + sum35 - outer13, kSecant7)};

  for (size_t i = 0; i < even.size(); ++i) {
    values[i * stride] = static_cast<int16_t>((even[i] + odd[i]) >> 1);
    values[(kJpegBlockSide - 1 - i) * stride] = static_cast<int16_t>((even[i] - odd[i]) >> 1);
  }
}

}  // namespace

// A data byte FF is followed by 00; FF and anything else is a marker, which is passed over.
uint8_t JpegBlockReader::ReadByte() {
  while (offset_ < scan_.size()) {
    const uint8_t byte = scan_[offset_++];
    if (byte != kJpegMarkerPrefix) return byte;
    if (offset_ == scan_.size() || scan_[offset_] == kJpegEndOfImage) break;
    if (scan_[offset_++] == 0) return byte;
  }
  offset_ = scan_.size();
  ok_ = false;
  return 0;
}

unsigned JpegBlockReader::ReadBit() {
  if (bits_left_ == 0) {
    byte_ = ReadByte();
    bits_left_ = 8;
  }
  return byte_ >> --bits_left_ & 1;
}

// The codes of one length are consecutive numbers, which go on from twice the last shorter one.
uint8_t JpegBlockReader::ReadSymbol(const JpegHuffmanTable& table) {
  unsigned code = 0;
  unsigned first_code = 0;
  size_t first_symbol = 0;
  for (const uint8_t count : table.counts) {
    code = code << 1 | ReadBit();
    if (code - first_code < count) return table.symbols[first_symbol + (code - first_code)];
    first_code = (first_code + count) << 1;
    first_symbol += count;
  }
  ok_ = false;
  return kEndOfBlock;
}

// The lower half of the symbol counts the value's bits; a first bit of 0 makes it negative.
int JpegBlockReader::ReadValue(uint8_t symbol) {
  const int length = symbol & 0x0F;
  int value = 0;
  for (int i = 0; i < length; ++i) value = value << 1 | static_cast<int>(ReadBit());
  return length > 0 && value >> (length - 1) == 0 ? value - (1 << length) + 1 : value;
}

JpegBlock JpegBlockReader::ReadBlock(const JpegTables& tables, int16_t& predictor) {
  JpegBlock block{};
  const auto store = [&](size_t index, int value) {
    block[kZigzag[index]] = static_cast<int16_t>(value * tables.quantization[index]);
  };

  predictor = static_cast<int16_t>(predictor + ReadValue(ReadSymbol(tables.dc)));
  store(0, predictor);
  for (size_t index = 1; index < block.size(); ++index) {
    const uint8_t symbol = ReadSymbol(tables.ac);
    if (symbol == kEndOfBlock) break;
    index += symbol >> 4;
    if (index >= block.size()) {
      ok_ = false;
      break;
    }
    store(index, ReadValue(symbol));
  }

  for (size_t row = 0; row < kJpegBlockSide; ++row)
    InverseTransform(&block[row * kJpegBlockSide], 1);
  for (size_t column = 0; column < kJpegBlockSide; ++column)
    InverseTransform(&block[column], kJpegBlockSide);
  return block;
}
