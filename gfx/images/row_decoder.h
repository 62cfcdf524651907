// Decodes an opaque PNG picture a few rows at a time, into the pixels that DecodeImage gives it.
// Only the plainest kind is taken: 8 bits a sample, truecolour or a palette without transparency,
// not interlaced, and no chunk that could change the colours. The rest is left to DecodeImage.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "gfx/images/image.h"
#include "include/core/SkBitmap.h"
#include "platform/base/bytes.h"

struct z_stream_s;

class RowDecoder {
 public:
  // Null for a picture of another kind, or one that is damaged before its pixels.
  static std::unique_ptr<RowDecoder> Start(ByteView file);

  // Decodes up to `rows` more rows. True once the picture is done, or has failed.
  bool Decode(int rows);
  // Once Decode has returned true: the picture, or null when it could not be decoded whole.
  Ref<Image> Take();

  ~RowDecoder();

 private:
  RowDecoder() = default;
  // False when the compressed data ends before the row, or is damaged.
  bool InflateRow();
  bool Unfilter();
  bool StoreRow();
  bool Finish();

  Bytes compressed_;  // The picture's data chunks, joined.
  std::vector<uint32_t> palette_;
  SkBitmap bitmap_;
  std::unique_ptr<z_stream_s> stream_;
  size_t pixel_bytes_ = 0;  // 3 for truecolour, 1 for a palette index.
  Bytes row_;               // The filter byte, then the row's samples.
  Bytes previous_row_;
  int next_row_ = 0;
  bool ended_ = false;  // The compressed data has reached its end.
  bool done_ = false;
  bool failed_ = false;
};
