#include "platform/pictures/bmp.h"

#include <algorithm>

#include "platform/base/byte_reader.h"

namespace {

constexpr uint16_t kSignature = 0x4D42;  // "BM"
constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kMinInfoHeaderSize = 40;
constexpr uint32_t kUncompressed = 0;
constexpr uint16_t kMaxIndexedDepth = 8;

struct Bmp {
  uint32_t width = 0;
  uint32_t height = 0;
  uint16_t depth = 0;
  size_t row_size = 0;
  bool top_down = false;
  ByteView palette;
  ByteView rows;
};

bool IsSupportedDepth(uint16_t depth) {
  return depth == 1 || depth == 4 || depth == 8 || depth == 24 || depth == 32;
}

std::optional<Bmp> Parse(ByteView file) {
  ByteReader in(file);
  Bmp bmp;
  const uint16_t signature = in.U16();
  in.Skip(8);  // The file size and two reserved fields.
  const uint32_t rows_offset = in.U32();
  const uint32_t info_size = in.U32();
  bmp.width = in.U32();
  // A negative height stores the rows from the top down.
  const uint32_t height = in.U32();
  bmp.top_down = static_cast<int32_t>(height) < 0;
  bmp.height = bmp.top_down ? 0 - height : height;
  in.Skip(2);  // Planes.
  bmp.depth = in.U16();
  const uint32_t compression = in.U32();
  in.Skip(12);  // The size of the rows and the resolution.
  const uint32_t colors_used = in.U32();
  if (!in.Ok() || signature != kSignature || info_size < kMinInfoHeaderSize ||
      compression != kUncompressed || !IsSupportedDepth(bmp.depth) ||
      !Picture::IsSupportedSize(bmp.width, bmp.height)) {
    return std::nullopt;
  }

  in.Seek(kFileHeaderSize + info_size);
  if (bmp.depth <= kMaxIndexedDepth) {
    const uint32_t all_colors = 1u << bmp.depth;
    bmp.palette = in.Bytes(sizeof(efi::BltPixel) *
                           (colors_used != 0 ? std::min(colors_used, all_colors) : all_colors));
  }
  // Rows are padded to whole 32-bit words.
  bmp.row_size = (size_t{bmp.width} * bmp.depth + 31) / 32 * sizeof(uint32_t);
  in.Seek(rows_offset);
  bmp.rows = in.Bytes(bmp.row_size * bmp.height);
  if (!in.Ok()) return std::nullopt;
  return bmp;
}

efi::BltPixel PixelAt(const Bmp& bmp, ByteView row, size_t x) {
  const size_t bit = x * bmp.depth;
  ByteView color = row.subspan(bit / 8);
  if (bmp.depth <= kMaxIndexedDepth) {
    const size_t index = color[0] >> (8 - bmp.depth - bit % 8) & ((1 << bmp.depth) - 1);
    const auto entry = Slice(bmp.palette, index * sizeof(efi::BltPixel), sizeof(efi::BltPixel));
    if (!entry) return {};
    color = *entry;
  }
  return {.blue = color[0], .green = color[1], .red = color[2]};
}

}  // namespace

Status ConvertBmpToGopBlt(ByteView file, Picture& picture) {
  const std::optional<Bmp> bmp = Parse(file);
  if (!bmp) return Status::Unsupported;
  if (const Status status = picture.Allocate(bmp->width, bmp->height); IsError(status))
    return status;

  for (uint32_t y = 0; y < bmp->height; ++y) {
    const ByteView source = bmp->rows.subspan(y * bmp->row_size, bmp->row_size);
    const std::span<efi::BltPixel> row = picture.Row(bmp->top_down ? y : bmp->height - 1 - y);
    for (size_t x = 0; x < row.size(); ++x) row[x] = PixelAt(*bmp, source, x);
  }
  return Status::Success;
}
