// Runs the third-party libraries on the firmware's run time, linked as they are in the driver. Its
// optional data is an LZMA stream of a PNG picture, which it draws blurred onto the screen.

#include <lzma.h>

#include <cstdio>

#include "include/codec/SkCodec.h"
#include "include/codec/SkPngDecoder.h"
#include "include/core/SkBitmap.h"
#include "include/core/SkCanvas.h"
#include "include/core/SkImage.h"
#include "include/effects/SkImageFilters.h"
#include "platform/base/bytes.h"
#include "platform/base/debug.h"
#include "platform/base/protocols.h"
#include "platform/runtime/image_main.h"
#include "platform/uefi/graphics_output.h"
#include "platform/uefi/loaded_image.h"

namespace {

constexpr size_t kMaxPngSize = 4096;
constexpr float kBlurSigma = 2;

Bytes Decompress(ByteView packed) {
  Bytes plain(kMaxPngSize);
  lzma_stream stream{.next_in = packed.data(),
                     .avail_in = packed.size(),
                     .next_out = plain.data(),
                     .avail_out = plain.size()};
  const bool complete = lzma_alone_decoder(&stream, UINT64_MAX) == LZMA_OK &&
                        lzma_code(&stream, LZMA_FINISH) == LZMA_STREAM_END;
  plain.resize(complete ? stream.total_out : 0);
  lzma_end(&stream);
  return plain;
}

sk_sp<SkImage> Decode(ByteView png) {
  const auto codec = SkPngDecoder::Decode(SkData::MakeWithCopy(png.data(), png.size()), nullptr);
  return codec ? std::get<sk_sp<SkImage>>(codec->getImage()) : nullptr;
}

void ShowBlurred(const SkImage& picture) {
  SkBitmap bitmap;
  bitmap.allocN32Pixels(picture.width(), picture.height());
  bitmap.eraseColor(SK_ColorBLACK);
  SkPaint paint;
  paint.setImageFilter(SkImageFilters::Blur(kBlurSigma, kBlurSigma, nullptr));
  SkCanvas(bitmap).drawImage(&picture, 0, 0, {}, &paint);

  auto* display = LocateProtocol<efi::GraphicsOutput>();
  display->Blt(display, static_cast<efi::BltPixel*>(bitmap.getPixels()),
               efi::BltOperation::BufferToVideo, 0, 0, 0, 0, bitmap.width(), bitmap.height(), 0);
}

}  // namespace

Status ImageMain(efi::Handle image) {
  const auto* self = HandleProtocol<efi::LoadedImage>(image);
  Bytes png = Decompress({static_cast<uint8_t*>(self->load_options), self->load_options_size});
  const sk_sp<SkImage> picture = Decode(png);
  if (!picture) return Status::LoadError;
  ShowBlurred(*picture);

  // libpng reports a damaged header through longjmp.
  constexpr size_t kWidthOffset = 16;
  png[kWidthOffset] ^= 1;
  DebugPrint("check: damaged picture %a\n", Decode(png) ? "accepted" : "refused");

  char text[32];
  snprintf(text, sizeof(text), "%.3f", std::pow(picture->width(), 0.25));
  DebugPrint("check: fourth root of the width %a\n", text);

  size_t index = 0;
  return BootServices().WaitForEvent(1, &SystemTable().console_in->wait_for_key, &index);
}
