#include "platform/pictures/bmp.h"

#include <algorithm>
#include <cstring>

#include "platform/base/byte_reader.h"

namespace {

constexpr uint16_t kSignature = 0x4D42;  // "BM"
constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kMinInfoHeaderSize = 40;
constexpr uint32_t kUncompressed = 0;
constexpr uint16_t kMaxIndexedDepth = 8;

constexpr uint16_t kTrueColorDepth = 24;

// Most pictures have three bytes a pixel and no palette. Four such pixels are three words of the
// row, and are converted a word at a time: in an emulated machine each instruction counts, and a
// loop over bytes takes twice as many.
void ConvertTrueColorRow(ByteView source, std::span<efi::BltPixel> row) {
  constexpr size_t kPixelBytes = 3;
  constexpr size_t kPixelsAtOnce = 4;
  constexpr uint32_t kColorBits = 0xFFFFFF;
  const uint8_t* in = source.data();
  size_t x = 0;
  for (; x + kPixelsAtOnce <= row.size(); x += kPixelsAtOnce, in += kPixelsAtOnce * kPixelBytes) {
    uint32_t words[3];
    std::memcpy(words, in, sizeof(words));
    const uint32_t pixels[4] = {words[0] & kColorBits,
                                (words[0] >> 24 | words[1] << 8) & kColorBits,
                                (words[1] >> 16 | words[2] << 16) & kColorBits, words[2] >> 8};
    std::memcpy(&row[x], pixels, sizeof(pixels));
  }
  for (; x < row.size(); ++x, in += kPixelBytes) {
    row[x] = {.blue = in[0], .green = in[1], .red = in[2]};
  }
}

bool IsSupportedDepth(uint16_t depth) {
  return depth == 1 || depth == 4 || depth == 8 || depth == 24 || depth == 32;
}

}  // namespace

std::optional<BmpRows> BmpRows::Open(ByteView file) {
  ByteReader in(file);
  BmpRows bmp;
  const uint16_t signature = in.U16();
  in.Skip(8);  // The file size and two reserved fields.
  const uint32_t rows_offset = in.U32();
  const uint32_t info_size = in.U32();
  bmp.width_ = in.U32();
  // A negative height stores the rows from the top down.
  const uint32_t height = in.U32();
  bmp.top_down_ = static_cast<int32_t>(height) < 0;
  bmp.height_ = bmp.top_down_ ? 0 - height : height;
  in.Skip(2);  // Planes.
  bmp.depth_ = in.U16();
  const uint32_t compression = in.U32();
  in.Skip(12);  // The size of the rows and the resolution.
  const uint32_t colors_used = in.U32();
  if (!in.Ok() || signature != kSignature || info_size < kMinInfoHeaderSize ||
      compression != kUncompressed || !IsSupportedDepth(bmp.depth_) ||
      !Picture::IsSupportedSize(bmp.width_, bmp.height_)) {
    return std::nullopt;
  }

  in.Seek(kFileHeaderSize + info_size);
  if (bmp.depth_ <= kMaxIndexedDepth) {
    const uint32_t all_colors = 1u << bmp.depth_;
    bmp.palette_ = in.Bytes(sizeof(efi::BltPixel) *
                            (colors_used != 0 ? std::min(colors_used, all_colors) : all_colors));
  }
  // Rows are padded to whole 32-bit words.
  bmp.row_size_ = (size_t{bmp.width_} * bmp.depth_ + 31) / 32 * sizeof(uint32_t);
  in.Seek(rows_offset);
  bmp.rows_ = in.Bytes(bmp.row_size_ * bmp.height_);
  if (!in.Ok()) return std::nullopt;
  return bmp;
}

efi::BltPixel BmpRows::PixelAt(ByteView row, size_t x) const {
  const size_t bit = x * depth_;
  ByteView color = row.subspan(bit / 8);
  if (depth_ <= kMaxIndexedDepth) {
    const size_t index = color[0] >> (8 - depth_ - bit % 8) & ((1 << depth_) - 1);
    const auto entry = Slice(palette_, index * sizeof(efi::BltPixel), sizeof(efi::BltPixel));
    if (!entry) return {};
    color = *entry;
  }
  return {.blue = color[0], .green = color[1], .red = color[2]};
}

void BmpRows::Convert(uint32_t top, std::span<efi::BltPixel> band) const {
  if (width_ == 0 || band.size() % width_ != 0) return;
  for (uint32_t y = 0; y < band.size() / width_ && top + y < height_; ++y) {
    const uint32_t stored = top_down_ ? top + y : height_ - 1 - (top + y);
    const ByteView source = rows_.subspan(stored * row_size_, row_size_);
    const std::span<efi::BltPixel> row = band.subspan(size_t{y} * width_, width_);
    if (depth_ <= kMaxIndexedDepth) {
      for (size_t x = 0; x < row.size(); ++x) row[x] = PixelAt(source, x);
      continue;
    }
    if (depth_ == kTrueColorDepth) {
      ConvertTrueColorRow(source, row);
      continue;
    }
    const uint8_t* color = source.data();
    for (efi::BltPixel& pixel : row) {
      pixel = {.blue = color[0], .green = color[1], .red = color[2]};
      color += sizeof(efi::BltPixel);
    }
  }
}

Status ConvertBmpToGopBlt(ByteView file, Picture& picture) {
  const std::optional<BmpRows> bmp = BmpRows::Open(file);
  if (!bmp) return Status::Unsupported;
  if (const Status status = picture.Allocate(bmp->Width(), bmp->Height()); IsError(status))
    return status;
  bmp->Convert(0, picture.Pixels());
  return Status::Success;
}
