#include "gfx/render/compositor.h"

#include <algorithm>

#include "gfx/canvas/blur.h"
#include "gfx/canvas/skia_geometry.h"
#include "gfx/view/view_rendering.h"
#include "gfx/view/view_rotation.h"
#include "include/core/SkCanvas.h"
#include "include/core/SkColorFilter.h"
#include "include/core/SkPaint.h"

namespace {

bool UsesColorMatrix(const CView& view) {
  return view.GetColorMatrixEnabled() && view.GetColorMatrix();
}

sk_sp<SkColorFilter> ColorFilterFor(ColorMatrix matrix) {
  // Skia takes the offsets as fractions.
  constexpr size_t kRowLength = 5;
  for (size_t offset = kRowLength - 1; offset < matrix.size(); offset += kRowLength)
    matrix[offset] /= 255.0f;
  return SkColorFilters::Matrix(matrix.data());
}

SkSamplingOptions SamplingFor(const SkCanvas& canvas) {
  const bool slanted = !canvas.getTotalMatrix().rectStaysRect();
  return SkSamplingOptions(slanted ? SkFilterMode::kLinear : SkFilterMode::kNearest);
}

}  // namespace

void Compositor::Draw(CView& view, SkCanvas& canvas, const Rect& area, const Rect& cull,
                      Point offset) {
  if (area.IsEmpty()) return;
  const SkAutoCanvasRestore restore(&canvas, true);
  canvas.translate(-offset.x, -offset.y);
  Compositor compositor(canvas, area, cull, nullptr);
  compositor.Collect(view, area);
  compositor.PaintLayers();
}

void Compositor::Collect(CView& view, Rect clip) {
  if (!view.visible_) return;
  const Rect bounds = view.GetBounds().Intersection(cull_);
  if (view.clip_children_) clip = clip.Intersection(bounds);

  if (!bounds.IsEmpty() && !IsCovered(clip)) {
    if (view.rotation_ != 0) {
      layers_.emplace_back(LayerKind::RotatedSubtree, &view, clip);
    } else {
      CollectUpright(view, clip);
    }
  }
  if (view.blur_behind_ && !area_covered_) {
    // The blur spreads hidden pixels into those that show.
    opaque_rects_.clear();
    layers_.emplace_back(LayerKind::Blur, &view, area_);
  }
}

void Compositor::CollectUpright(CView& view, const Rect& clip) {
  if (!view.cache_as_bitmap_) {
    CollectSubtree(view, clip);
  } else if (const Rect shown = clip.Intersection(view.GetBounds()); !IsCovered(shown)) {
    layers_.emplace_back(LayerKind::Cache, &view, shown);
  }
}

void Compositor::CollectSubtree(CView& view, const Rect& clip) {
  for (Ref<CView> child = view.last_child_; child && !area_covered_; child = child->prev_sibling_) {
    Collect(*child, clip);
  }
  CollectContent(view, clip);
}

void Compositor::CollectContent(CView& view, const Rect& clip) {
  if (!view.rendering_ || IsCovered(clip.Intersection(view.GetBounds()))) return;
  const uint8_t alpha = view.GetAlphaBelow(alpha_root_);
  if (alpha == 0) return;

  view.DrawOwnContent();
  if (!view.rendering_) return;

  const Rect shown =
      clip.Intersection(view.rendering_->Extent().Moved(view.GetAbsX(), view.GetAbsY()));
  if (IsCovered(shown)) return;
  layers_.emplace_back(LayerKind::Content, &view, shown);
  if (alpha == kOpaqueAlpha && view.rendering_->IsOpaque() && !UsesColorMatrix(view)) {
    opaque_rects_.push_back(shown);
    area_covered_ = shown == area_;
  }
}

bool Compositor::IsCovered(const Rect& rect) const {
  return rect.IsEmpty() || std::ranges::any_of(opaque_rects_, [&](const Rect& opaque) {
           return opaque.Contains(rect);
         });
}

void Compositor::PaintLayers() const {
  for (auto layer = layers_.rbegin(); layer != layers_.rend(); ++layer) {
    const SkAutoCanvasRestore restore(&canvas_, true);
    canvas_.clipIRect(ToSkia(layer->clip));
    switch (layer->kind) {
      case LayerKind::Content:
        PaintContent(*layer->view);
        break;
      case LayerKind::Cache:
        PaintCache(*layer->view);
        break;
      case LayerKind::RotatedSubtree:
        PaintRotated(*layer->view, layer->clip);
        break;
      case LayerKind::Blur:
        if (SkPixmap target; canvas_.peekPixels(&target)) {
          BoxBlurScreen(target.writable_addr32(0, 0), target.width(), target.height());
        }
        break;
    }
  }
}

void Compositor::PaintContent(const CView& view) const {
  if (!view.rendering_) return;
  SkPaint paint;
  paint.setAlpha(view.GetAlphaBelow(alpha_root_));
  if (UsesColorMatrix(view)) paint.setColorFilter(ColorFilterFor(*view.GetColorMatrix()));
  view.rendering_->Composite(canvas_, view.absolute_, SamplingFor(canvas_), paint);
}

void Compositor::PaintCache(CView& view) const {
  if (!view.cache_valid_) RebuildCache(view);
  if (!view.cache_) return;
  SkPaint paint;
  paint.setAlpha(view.GetAlphaBelow(alpha_root_));
  canvas_.drawImage(view.cache_->AsImage(), view.GetAbsX(), view.GetAbsY(), SamplingFor(canvas_),
                    &paint);
}

void Compositor::PaintRotated(CView& view, const Rect& clip) const {
  canvas_.concat(RotationAboutPivot(view, view.rotation_));
  const Rect area = BoundsAfter(RotationAboutPivot(view, -view.rotation_), clip);
  Compositor rotated(canvas_, area, cull_, alpha_root_);
  rotated.CollectUpright(view, area);
  rotated.PaintLayers();
}

void Compositor::RebuildCache(CView& view) {
  view.cache_.reset();
  view.cache_ = CRenderSurface::Create(view.width_, view.height_);
  view.cache_valid_ = true;
  if (!view.cache_) return;

  const std::unique_ptr<SkCanvas> canvas = view.cache_->MakeCanvas();
  canvas->translate(-view.GetAbsX(), -view.GetAbsY());
  const Rect bounds = view.GetBounds();
  Compositor cached(*canvas, bounds, bounds, &view);
  cached.CollectSubtree(view, bounds);
  cached.PaintLayers();
}
