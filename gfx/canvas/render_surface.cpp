#include "gfx/canvas/render_surface.h"

#include "include/core/SkCanvas.h"

std::unique_ptr<CRenderSurface> CRenderSurface::Create(int width, int height, bool opaque) {
  if (width <= 0 || height <= 0) return nullptr;
  const SkImageInfo info =
      SkImageInfo::MakeN32(width, height, opaque ? kOpaque_SkAlphaType : kPremul_SkAlphaType);
  SkBitmap bitmap;
  if (!bitmap.tryAllocPixelsFlags(info, SkBitmap::kZeroPixels_AllocFlag)) return nullptr;
  return std::make_unique<CRenderSurface>(bitmap);
}

CRenderSurface::CRenderSurface(const SkBitmap& bitmap)
    : bitmap_(bitmap), image_(SkImages::RasterFromPixmap(bitmap.pixmap(), nullptr, nullptr)) {}

std::span<uint32_t> CRenderSurface::Pixels() const {
  return {bitmap_.getAddr32(0, 0), static_cast<size_t>(Width()) * Height()};
}

std::unique_ptr<SkCanvas> CRenderSurface::MakeCanvas() const {
  return std::make_unique<SkCanvas>(bitmap_);
}
