// Turns PNG, BMP and JPEG files into images.
#pragma once

#include <memory>

#include "gfx/images/image.h"
#include "platform/base/bytes.h"

class ImageDecoder {
 public:
  // Chooses by the first bytes of the file. The BMP decoder takes what no other claims.
  static std::unique_ptr<ImageDecoder> Factory(ByteView file);

  virtual ~ImageDecoder() = default;
  // Null unless the whole picture could be decoded.
  virtual Ref<Image> onDecode(ByteView file) const = 0;
};

class CJpegImageDecoder final : public ImageDecoder {
 public:
  Ref<Image> onDecode(ByteView file) const override;
};

Ref<Image> DecodeImage(ByteView file);
// Copies premultiplied pixels; those that `pixels` lacks are transparent. Null without memory.
Ref<Image> ImageFromPixels(ByteView pixels, int width, int height);
