// A decoded picture, shared between the image cache and the views that show it.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/base/ref.h"

class SkBitmap;
class SkCanvas;

class Image : public RefCounted {
 public:
  // `bitmap` holds premultiplied 32-bit pixels in packed rows, which nobody changes afterwards.
  explicit Image(const SkBitmap& bitmap);
  ~Image() override;

  int Width() const;
  int Height() const;
  bool IsOpaque() const;
  // Premultiplied 0xAARRGGBB, from the top row down.
  std::span<const uint32_t> Pixels() const;
  const SkBitmap& Bitmap() const { return *bitmap_; }

  void Draw(SkCanvas& canvas, float x, float y) const;
  void DrawStretched(SkCanvas& canvas, float x, float y, float width, float height) const;

 private:
  std::unique_ptr<SkBitmap> bitmap_;
};
