// Premultiplied 32-bit pixels to draw into, in the byte order of the screen.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "include/core/SkBitmap.h"
#include "include/core/SkImage.h"

class SkCanvas;

class CRenderSurface {
 public:
  // Transparent. Null for a size of 0 or less, and without memory.
  static std::unique_ptr<CRenderSurface> Create(int width, int height, bool opaque = false);

  explicit CRenderSurface(const SkBitmap& bitmap);

  int Width() const { return bitmap_.width(); }
  int Height() const { return bitmap_.height(); }
  bool IsOpaque() const { return bitmap_.isOpaque(); }
  std::span<uint32_t> Pixels() const;
  std::unique_ptr<SkCanvas> MakeCanvas() const;
  // Shares the pixels, so it shows later drawing too.
  const SkImage* AsImage() const { return image_.get(); }

 private:
  SkBitmap bitmap_;
  sk_sp<SkImage> image_;
};
