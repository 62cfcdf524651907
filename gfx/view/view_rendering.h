// The own content of one view, in the cheapest form that can be composited: nothing, a plain
// colour, a picture of the image cache, or a surface just large enough for what was drawn.
#pragma once

#include <memory>
#include <span>

#include "gfx/canvas/geometry.h"
#include "gfx/canvas/render_surface.h"
#include "gfx/view/view.h"

class SkPaint;
class SkPicture;

class ViewRendering {
 public:
  void MarkOutdated() { outdated_ = true; }
  bool IsOutdated() const { return outdated_; }

  // Lets the view's delegate draw. That may change the view in any way, so it is a step of its own.
  static sk_sp<SkPicture> Record(CView& view);
  void Render(CView& view, const SkPicture* drawing);
  std::span<uint32_t> LockPixels(const CView& view);

  // The part of the view that shows anything, relative to the view.
  const Rect& Extent() const { return extent_; }
  // Whether nothing shines through the extent.
  bool IsOpaque() const;
  CRenderSurface* Surface() const { return surface_.get(); }

  // Draws the content for a view at `position`, with the alpha and colour filter of `paint`.
  void Composite(SkCanvas& canvas, Point position, const SkSamplingOptions& sampling,
                 SkPaint& paint) const;

 private:
  bool PrepareSurface(const Rect& extent, bool opaque, bool preserve);
  void Flatten(const CView& view, const Image* image, const SkPicture* drawing) const;

  // Set by the layout pass; cleared once the pixels are made again, by Render or LockPixels.
  bool outdated_ = true;
  Rect extent_;
  // The first of these that is set is the content.
  std::unique_ptr<CRenderSurface> surface_;
  sk_sp<SkImage> picture_;
  Color color_ = kTransparent;
};
