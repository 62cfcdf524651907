// Decodes the entropy-coded data of a JPEG file into blocks of 8 x 8 samples.
#pragma once

#include <array>
#include <cstdint>

#include "platform/pictures/jpeg_headers.h"

constexpr size_t kJpegBlockSide = 8;

// In rows, and centred on 0.
using JpegBlock = std::array<int16_t, kJpegBlockSize>;

class JpegBlockReader {
 public:
  explicit JpegBlockReader(ByteView scan) : scan_(scan) {}

  // False once the data has run out or made no sense.
  bool Ok() const { return ok_; }
  // `predictor` is the component's previous DC value.
  JpegBlock ReadBlock(const JpegTables& tables, int16_t& predictor);
  // Drops the bits that pad the data before a restart marker.
  void Restart() { bits_left_ = 0; }

 private:
  uint8_t ReadByte();
  unsigned ReadBit();
  uint8_t ReadSymbol(const JpegHuffmanTable& table);
  int ReadValue(uint8_t symbol);

  ByteView scan_;
  size_t offset_ = 0;
  uint8_t byte_ = 0;
  int bits_left_ = 0;
  bool ok_ = true;
};
