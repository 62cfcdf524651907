// The 54 bytes at the start of a BMP file.
#pragma once

#include <cstdint>

struct [[gnu::packed]] BmpHeader {
  static constexpr uint16_t kSignature = 0x4D42;  // "BM"

  // For an uncompressed file without a palette. Its rows run from the bottom up, each padded to a
  // multiple of four bytes.
  static constexpr BmpHeader For(uint32_t width, uint32_t height, uint16_t bits_per_pixel) {
    BmpHeader header;
    header.width = static_cast<int32_t>(width);
    header.height = static_cast<int32_t>(height);
    header.bits_per_pixel = bits_per_pixel;
    header.image_size = (width * bits_per_pixel + 31) / 32 * 4 * height;
    header.file_size = header.pixel_offset + header.image_size;
    return header;
  }

  uint16_t signature = kSignature;
  uint32_t file_size = 0;
  uint32_t reserved = 0;
  uint32_t pixel_offset = 54;
  uint32_t info_size = 40;
  int32_t width = 0;
  int32_t height = 0;
  uint16_t planes = 1;
  uint16_t bits_per_pixel = 0;
  uint32_t compression = 0;
  uint32_t image_size = 0;
  uint32_t pixels_per_metre[2] = {};
  uint32_t colours_used = 0;
  uint32_t important_colours = 0;
};
static_assert(sizeof(BmpHeader) == 54);
