// The segments of a baseline JPEG file, up to its entropy-coded data.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/base/bytes.h"

constexpr size_t kJpegBlockSize = 64;
constexpr uint8_t kJpegMarkerPrefix = 0xFF;
constexpr uint8_t kJpegEndOfImage = 0xD9;
constexpr uint8_t kJpegGreyComponents = 1;
constexpr uint8_t kJpegColourComponents = 3;
// A baseline file numbers its quantisation tables 0 to 3 and its Huffman tables 0 and 1.
constexpr size_t kJpegQuantizationSlots = 4;
constexpr size_t kJpegHuffmanSlots = 2;

struct JpegHuffmanTable {
  static constexpr size_t kMaxCodeLength = 16;

  ByteView counts;  // The number of codes of each length; empty while the table is missing.
  ByteView symbols;
};

struct JpegTables {
  ByteView quantization;  // In zigzag order.
  JpegHuffmanTable dc;
  JpegHuffmanTable ac;
};

// The views point into the file.
struct JpegHeaders {
  uint16_t width = 0;
  uint16_t height = 0;
  // Grey, or luma and two chroma components.
  uint8_t components = 0;
  // Whether each chroma sample covers 2 x 2 pixels.
  bool subsampled = false;
  // In coded units; 0 for none.
  uint16_t restart_interval = 0;
  // The tables that each component selects, in the order of the frame: the luma, then the two
  // chroma components of a colour picture.
  std::array<JpegTables, kJpegColourComponents> tables;
  ByteView scan;
};

// Follows the segments by their lengths.
std::optional<JpegHeaders> WalkJpegSegments(ByteView file);
// Looks for markers at every byte. It needs a JFIF segment and refuses a restart interval.
std::optional<JpegHeaders> ScanJfifMarkers(ByteView file);
