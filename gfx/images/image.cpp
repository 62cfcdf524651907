/*
 * Wraps one bitmap whose opacity is settled at construction and whose pixels are then frozen.
 * Copying an SkBitmap shares its pixels, so the caller's bitmap and this one refer to the same
 * memory. Both ways of drawing go through asImage.
 */
#include "gfx/images/image.h"

#include "include/core/SkBitmap.h"
#include "include/core/SkCanvas.h"
#include "include/core/SkImage.h"

Image::Image(const SkBitmap& bitmap) : bitmap_(std::make_unique<SkBitmap>(bitmap)) {
  // An opaque picture is copied rather than blended, and hides the views under it.
  if (!bitmap_->isOpaque() && SkBitmap::ComputeIsOpaque(*bitmap_))
    bitmap_->setAlphaType(kOpaque_SkAlphaType);
  // Skia lets asImage share the pixels of an immutable bitmap; a mutable one would be copied at
  // each draw.
  bitmap_->setImmutable();
}

Image::~Image() = default;

int Image::Width() const {
  return bitmap_->width();
}

int Image::Height() const {
  return bitmap_->height();
}

bool Image::IsOpaque() const {
  return bitmap_->isOpaque();
}

std::span<const uint32_t> Image::Pixels() const {
  return {bitmap_->getAddr32(0, 0), static_cast<size_t>(Width()) * Height()};
}

void Image::Draw(SkCanvas& canvas, float x, float y) const {
  canvas.drawImage(bitmap_->asImage(), x, y);
}

void Image::DrawStretched(SkCanvas& canvas, float x, float y, float width, float height) const {
  // At its own size the picture needs no resampling.
  if (width == static_cast<float>(Width()) && height == static_cast<float>(Height()))
    return Draw(canvas, x, y);
  canvas.drawImageRect(bitmap_->asImage(), SkRect::MakeXYWH(x, y, width, height),
                       SkSamplingOptions(SkFilterMode::kLinear));
}
