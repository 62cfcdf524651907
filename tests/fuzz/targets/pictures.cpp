// BMP and JPEG files.
#include "platform/pictures/bmp.h"
#include "platform/pictures/jpeg.h"
#include "tests/fuzz/fuzz_targets.h"

// Hands the same input to each of three picture decoders, with a fresh picture every time.
void FuzzPictures(ByteView input) {
  for (const auto convert : {ConvertBmpToGopBlt, ConvertJpegToGopBlt, DecodeJfif}) {
    Picture picture;
    convert(input, picture);
  }
}
