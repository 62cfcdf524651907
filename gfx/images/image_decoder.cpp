/*
 * Picks a decoder by the file's signature and produces an Image with its own 32-bit pixels. PNG
 * and BMP go through a Skia codec that writes straight into the bitmap; JPEG goes through
 * DecodeJfif and then ImageFromPixels. Both routes allocate through Allocate, which checks the
 * size first, and failure at any step gives null.
 */
#include "gfx/images/image_decoder.h"

#include <algorithm>

#include "gfx/canvas/geometry.h"
#include "include/codec/SkBmpDecoder.h"
#include "include/codec/SkCodec.h"
#include "include/codec/SkPngDecoder.h"
#include "include/core/SkBitmap.h"
#include "include/core/SkData.h"
#include "platform/pictures/jpeg.h"

namespace {

constexpr uint8_t kJpegSignature[] = {0xFF, 0xD8, 0xFF};

bool Allocate(SkBitmap& bitmap, int width, int height, bool opaque) {
  if (width <= 0 || height <= 0 || !Picture::IsSupportedSize(width, height)) return false;
  // tryAllocPixels returns false when memory is short, where allocPixels would abort.
  return bitmap.tryAllocPixels(
      SkImageInfo::MakeN32(width, height, opaque ? kOpaque_SkAlphaType : kPremul_SkAlphaType));
}

// PNG and BMP differ just in the function that makes the codec, so one class serves both.
class SkiaDecoder final : public ImageDecoder {
 public:
  using MakeCodec = std::unique_ptr<SkCodec> (*)(sk_sp<SkData>, SkCodec::Result*,
                                                 SkCodecs::DecodeContext);

  explicit SkiaDecoder(MakeCodec make_codec) : make_codec_(make_codec) {}

  Ref<Image> onDecode(ByteView file) const override {
    SkCodec::Result result = SkCodec::kSuccess;
    // The codec reads directly from `file`, whose bytes must therefore outlive it; it is gone when
    // this method returns.
    const std::unique_ptr<SkCodec> codec =
        make_codec_(SkData::MakeWithoutCopy(file.data(), file.size()), &result, nullptr);
    if (!codec) return nullptr;
    const SkImageInfo info = codec->getInfo();
    SkBitmap bitmap;
    if (!Allocate(bitmap, info.width(), info.height(), info.isOpaque())) return nullptr;
    // A truncated file gives kIncompleteInput with some rows filled, which counts as failure too.
    if (codec->getPixels(bitmap.pixmap()) != SkCodec::kSuccess) return nullptr;
    return MakeRef<Image>(bitmap);
  }

 private:
  MakeCodec make_codec_;
};

}  // namespace

std::unique_ptr<ImageDecoder> ImageDecoder::Factory(ByteView file) {
  if (const auto start = Slice(file, 0, sizeof(kJpegSignature));
      start && SameBytes(*start, kJpegSignature)) {
    return std::make_unique<CJpegImageDecoder>();
  }
  SkiaDecoder::MakeCodec make_codec = SkBmpDecoder::Decode;
  if (SkPngDecoder::IsPng(file.data(), file.size())) make_codec = SkPngDecoder::Decode;
  return std::make_unique<SkiaDecoder>(make_codec);
}

Ref<Image> CJpegImageDecoder::onDecode(ByteView file) const {
  Picture picture;
  if (IsError(DecodeJfif(file, picture))) return nullptr;
  // This byte lies where the bitmap keeps alpha. ImageFromPixels treats the pixels as
  // premultiplied, so it has to be set before they are copied.
  for (efi::BltPixel& pixel : picture.Pixels()) pixel.reserved = kOpaqueAlpha;
  return ImageFromPixels(ElementBytes(picture.Pixels()), static_cast<int>(picture.Width()),
                         static_cast<int>(picture.Height()));
}

Ref<Image> DecodeImage(ByteView file) {
  return file.empty() ? nullptr : ImageDecoder::Factory(file)->onDecode(file);
}

Ref<Image> ImageFromPixels(ByteView pixels, int width, int height) {
  SkBitmap bitmap;
  // Opacity is not known here; the Image constructor marks the bitmap opaque if its pixels turn
  // out to be.
  if (!Allocate(bitmap, width, height, false)) return nullptr;
  CopyPadded({static_cast<uint8_t*>(bitmap.getPixels()), bitmap.computeByteSize()}, pixels);
  return MakeRef<Image>(bitmap);
}
