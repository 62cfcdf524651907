#include "platform/pictures/jpeg.h"

#include <algorithm>

#include "platform/pictures/jpeg_blocks.h"
#include "platform/pictures/jpeg_headers.h"

namespace {

constexpr int kLumaOffset = 128;
// The components of a colour picture, in the frame's order.
constexpr size_t kLuma = 0;
constexpr size_t kBlueChroma = 1;
constexpr size_t kRedChroma = 2;

// In 14-bit fixed point.
constexpr int kFractionBits = 14;
constexpr int64_t kRedPerCr = 23400;
constexpr int64_t kGreenPerCb = 5638;
constexpr int64_t kGreenPerCr = 11700;
constexpr int64_t kBluePerCb = 28190;

uint8_t ToChannel(int64_t fixed) {
  return static_cast<uint8_t>(std::clamp<int64_t>(fixed >> kFractionBits, 0, 255));
}

efi::BltPixel ToPixel(int luma, int cb, int cr) {
  const int64_t base = int64_t{luma + kLumaOffset} << kFractionBits;
  return {.blue = ToChannel(base + cb * kBluePerCb + (cb * kGreenPerCb >> 3)),
          .green = ToChannel(base - cb * kGreenPerCb - cr * kGreenPerCr),
          .red = ToChannel(base + cr * kRedPerCr)};
}

// Decodes the coded units of a picture, which are squares of one or four luma blocks, each
// followed by its two chroma blocks unless the picture is grey.
class UnitDecoder {
 public:
  explicit UnitDecoder(const JpegHeaders& headers)
      : headers_(headers),
        reader_(headers.scan),
        blocks_per_side_(headers.subsampled ? 2 : 1),
        has_chroma_(headers.components == kJpegColourComponents) {}

  bool DecodeInto(const Picture& picture) {
    const uint32_t side = blocks_per_side_ * kJpegBlockSide;
    size_t units = 0;
    for (uint32_t top = 0; top < picture.Height(); top += side) {
      for (uint32_t left = 0; left < picture.Width(); left += side) {
        ReadUnit();
        if (!reader_.Ok()) return false;
        PaintUnit(picture, left, top, side);
        if (headers_.restart_interval != 0 && ++units % headers_.restart_interval == 0) Restart();
      }
    }
    return true;
  }

 private:
  struct Predictors {
    int16_t luma = 0;
    int16_t cb = 0;
    int16_t cr = 0;
  };

  void ReadUnit() {
    for (uint32_t i = 0; i < blocks_per_side_ * blocks_per_side_; ++i)
      luma_[i] = reader_.ReadBlock(headers_.tables[kLuma], predictors_.luma);
    // A grey picture keeps its chroma at 0.
    if (!has_chroma_) return;
    cb_ = reader_.ReadBlock(headers_.tables[kBlueChroma], predictors_.cb);
    cr_ = reader_.ReadBlock(headers_.tables[kRedChroma], predictors_.cr);
  }

  void PaintUnit(const Picture& picture, uint32_t left, uint32_t top, uint32_t side) const {
    const uint32_t width = std::min(side, picture.Width() - left);
    const uint32_t height = std::min(side, picture.Height() - top);
    for (uint32_t y = 0; y < height; ++y) {
      const std::span<efi::BltPixel> row = picture.Row(top + y).subspan(left, width);
      for (uint32_t x = 0; x < width; ++x) {
        const JpegBlock& luma = luma_[y / kJpegBlockSide * blocks_per_side_ + x / kJpegBlockSide];
        const size_t chroma = y / blocks_per_side_ * kJpegBlockSide + x / blocks_per_side_;
        row[x] = ToPixel(luma[y % kJpegBlockSide * kJpegBlockSide + x % kJpegBlockSide],
                         cb_[chroma], cr_[chroma]);
      }
    }
  }

  void Restart() {
    reader_.Restart();
    predictors_ = {};
  }

  const JpegHeaders& headers_;
  JpegBlockReader reader_;
  uint32_t blocks_per_side_;
  bool has_chroma_;
  Predictors predictors_;
  std::array<JpegBlock, 4> luma_{};
  JpegBlock cb_{};
  JpegBlock cr_{};
};

// Each block takes at least two bits, so a small file cannot claim gigabytes.
bool ScanCanFillPicture(const JpegHeaders& headers) {
  constexpr size_t kMaxBlocksPerByte = 4;
  return size_t{headers.width} * headers.height / kJpegBlockSize <=
         headers.scan.size() * kMaxBlocksPerByte;
}

Status Decode(const std::optional<JpegHeaders>& headers, Picture& picture) {
  if (!headers || !ScanCanFillPicture(*headers)) return Status::Unsupported;
  Picture decoded;
  if (const Status status = decoded.Allocate(headers->width, headers->height); IsError(status))
    return status;
  if (!UnitDecoder(*headers).DecodeInto(decoded)) return Status::Unsupported;
  picture = std::move(decoded);
  return Status::Success;
}

}  // namespace

Status ConvertJpegToGopBlt(ByteView file, Picture& picture) {
  return Decode(WalkJpegSegments(file), picture);
}

Status DecodeJfif(ByteView file, Picture& picture) {
  return Decode(ScanJfifMarkers(file), picture);
}
