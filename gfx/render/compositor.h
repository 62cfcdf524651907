// Composites a subtree inside one rectangle. It first walks the views from the top down, noting
// those that an opaque view does not hide and running the drawing phase of each
// (CView::DrawOwnContent), and then paints the noted ones from the bottom up. Of the rendering's
// flags it sets only cache valid, when it rebuilds a cache.
#pragma once

#include <vector>

#include "gfx/canvas/geometry.h"
#include "gfx/view/view.h"

class Compositor {
 public:
  // `offset` is the screen position of the canvas. A view that misses `cull` is left out with all
  // its children.
  static void Draw(CView& view, SkCanvas& canvas, const Rect& area, const Rect& cull, Point offset);

 private:
  enum class LayerKind { Content, Cache, RotatedSubtree, Blur };

  struct Layer {
    LayerKind kind;
    Ref<CView> view;
    Rect clip;
  };

  // Alphas multiply up to, but without, `alpha_root`.
  Compositor(SkCanvas& canvas, const Rect& area, const Rect& cull, const CView* alpha_root)
      : canvas_(canvas), area_(area), cull_(cull), alpha_root_(alpha_root) {}

  void Collect(CView& view, Rect clip);
  void CollectUpright(CView& view, const Rect& clip);
  void CollectSubtree(CView& view, const Rect& clip);
  void CollectContent(CView& view, const Rect& clip);
  bool IsCovered(const Rect& rect) const;

  void PaintLayers() const;
  void PaintContent(const CView& view) const;
  void PaintCache(CView& view) const;
  void PaintRotated(CView& view, const Rect& clip) const;
  static void RebuildCache(CView& view);

  SkCanvas& canvas_;
  Rect area_;
  Rect cull_;
  const CView* alpha_root_;
  // From the top down.
  std::vector<Layer> layers_;
  std::vector<Rect> opaque_rects_;
  bool area_covered_ = false;
};
