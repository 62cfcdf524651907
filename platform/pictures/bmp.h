// Decodes uncompressed BMP files of 1, 4, 8, 24 and 32 bits per pixel, their rows stored from the
// bottom up or, with a negative height, from the top down.
#pragma once

#include <optional>

#include "platform/base/bytes.h"
#include "platform/pictures/picture.h"

// Unsupported for any other file, or one that is cut short. `picture` changes only on success.
Status ConvertBmpToGopBlt(ByteView file, Picture& picture);

// The rows of a checked BMP file, converted a band at a time, so that a large picture can be drawn
// without a buffer of its whole size.
class BmpRows {
 public:
  // Nothing for a file that ConvertBmpToGopBlt refuses.
  static std::optional<BmpRows> Open(ByteView file);

  uint32_t Width() const { return width_; }
  uint32_t Height() const { return height_; }
  // Fills `band`, rows as wide as the picture packed one after another, with the rows from `top`
  // down, counted from the top; rows below the picture's last are left as they are.
  void Convert(uint32_t top, std::span<efi::BltPixel> band) const;

 private:
  efi::BltPixel PixelAt(ByteView row, size_t x) const;

  uint32_t width_ = 0;
  uint32_t height_ = 0;
  uint16_t depth_ = 0;
  size_t row_size_ = 0;
  bool top_down_ = false;
  ByteView palette_;
  ByteView rows_;
};
