#include "gfx/view/view_rendering.h"

#include <algorithm>

#include "gfx/canvas/skia_geometry.h"
#include "include/core/SkBBHFactory.h"
#include "include/core/SkCanvas.h"
#include "include/core/SkPaint.h"
#include "include/core/SkPicture.h"
#include "include/core/SkPictureRecorder.h"

namespace {

// Anti-aliasing and hinting reach a little beyond the bounds that Skia records.
constexpr int kRecordedBoundsSlack = 2;

Rect LocalBounds(const CView& view) {
  return Rect::FromSize(0, 0, view.GetWidth(), view.GetHeight());
}

// Under emulation Skia blends a picture ten times as fast as a plain colour, so a translucent
// colour is laid on in strips. Returns false when that does not apply.
bool BlendInStrips(SkCanvas& canvas, Rect area, const SkPaint& paint) {
  constexpr int kStripHeight = 16;
  if (paint.getAlpha() == kOpaqueAlpha || paint.getColorFilter() ||
      !canvas.getTotalMatrix().isTranslate())
    return false;
  area = area.Intersection(Enclosing(canvas.getLocalClipBounds()));
  const auto strip = CRenderSurface::Create(area.Width(), std::min(kStripHeight, area.Height()));
  if (!strip) return false;

  std::ranges::fill(strip->Pixels(), SkPreMultiplyColor(paint.getColor()));
  const SkAutoCanvasRestore restore(&canvas, true);
  canvas.clipIRect(ToSkia(area));
  for (int y = area.top; y < area.bottom; y += kStripHeight)
    canvas.drawImage(strip->AsImage(), area.left, y);
  return true;
}

}  // namespace

sk_sp<SkPicture> ViewRendering::Record(CView& view) {
  if (!view.GetDelegate()) return nullptr;
  // With a bounding-box hierarchy the picture's cull rectangle shrinks to what was drawn.
  SkRTreeFactory bounds_tracking;
  SkPictureRecorder recorder;
  SkCanvas* canvas = recorder.beginRecording(view.GetWidth(), view.GetHeight(), &bounds_tracking);
  if (view.GetScale() != 1.0f) canvas->scale(view.GetScale(), view.GetScale());
  view.GetDelegate()->OnDraw(*canvas);
  sk_sp<SkPicture> drawing = recorder.finishRecordingAsPicture();
  return drawing->cullRect().isEmpty() ? nullptr : drawing;
}

void ViewRendering::Render(CView& view, const SkPicture* drawing) {
  outdated_ = false;
  const Rect bounds = LocalBounds(view);
  const Image* image = view.GetShowImage() ? view.GetImage() : nullptr;
  const Color background = view.GetBackgroundColor();
  const bool has_background = AlphaOf(background) != 0;
  const bool unscaled = view.GetScale() == 1.0f;
  const bool preserve = view.GetPreserveSurface();
  picture_ = nullptr;
  color_ = kTransparent;

  if (!drawing && !preserve) {
    const bool image_suffices = image && unscaled && image->Width() == bounds.Width() &&
                                image->Height() == bounds.Height() &&
                                (!has_background || image->IsOpaque());
    if (image_suffices || !image) {
      surface_.reset();
      if (image) picture_ = image->Bitmap().asImage();
      color_ = background;
      extent_ = image || has_background ? bounds : Rect{};
      return;
    }
  }

  const bool opaque = view.GetOpaque() || AlphaOf(background) == kOpaqueAlpha ||
                      (image && image->IsOpaque() && unscaled);
  const bool fills_view = has_background || image || preserve || opaque;
  const Rect extent =
      fills_view ? bounds
                 : Enclosing(drawing->cullRect()).Grown(kRecordedBoundsSlack).Intersection(bounds);
  if (PrepareSurface(extent, opaque, preserve)) Flatten(view, image, drawing);
}

bool ViewRendering::PrepareSurface(const Rect& extent, bool opaque, bool preserve) {
  const bool reusable =
      surface_ && extent == extent_ && (preserve || surface_->IsOpaque() == opaque);
  if (!reusable) {
    surface_.reset();
    surface_ = CRenderSurface::Create(extent.Width(), extent.Height(), opaque);
  } else if (!preserve) {
    std::ranges::fill(surface_->Pixels(), kTransparent);
  }
  extent_ = surface_ ? extent : Rect{};
  return surface_ != nullptr;
}

void ViewRendering::Flatten(const CView& view, const Image* image, const SkPicture* drawing) const {
  const std::unique_ptr<SkCanvas> canvas = surface_->MakeCanvas();
  canvas->translate(-extent_.left, -extent_.top);
  // On a cleared surface a copy gives the same as a blend, sooner.
  const SkBlendMode mode = view.GetPreserveSurface() ? SkBlendMode::kSrcOver : SkBlendMode::kSrc;
  if (view.GetBackgroundColor() != kTransparent) canvas->drawColor(view.GetBackgroundColor(), mode);
  if (image)
    image->DrawStretched(*canvas, 0, 0, view.GetWidth() * view.GetScale(),
                         view.GetHeight() * view.GetScale());
  if (drawing) drawing->playback(canvas.get());
}

std::span<uint32_t> ViewRendering::LockPixels(const CView& view) {
  outdated_ = false;
  if (!PrepareSurface(LocalBounds(view), view.GetOpaque(), true)) return {};
  return surface_->Pixels();
}

bool ViewRendering::IsOpaque() const {
  if (surface_) return surface_->IsOpaque();
  return picture_ ? picture_->isOpaque() : AlphaOf(color_) == kOpaqueAlpha;
}

void ViewRendering::Composite(SkCanvas& canvas, Point position, const SkSamplingOptions& sampling,
                              SkPaint& paint) const {
  const Rect area = extent_.Moved(position.x, position.y);
  if (const SkImage* pixels = surface_ ? surface_->AsImage() : picture_.get()) {
    canvas.drawImage(pixels, area.left, area.top, sampling, &paint);
    return;
  }
  paint.setColor(WithAlpha(color_, AlphaOf(color_) * paint.getAlpha() / kOpaqueAlpha));
  if (!BlendInStrips(canvas, area, paint)) canvas.drawIRect(ToSkia(area), paint);
}
