// What a view asks of the screen that shows it: its area and root, a layout pass, and the areas to
// composite again. The screen manager of a run is its view screen.
#pragma once

#include <span>
#include <vector>

#include "gfx/canvas/geometry.h"
#include "gfx/run/run_part.h"
#include "gfx/view/dirty_region.h"
#include "platform/base/ref.h"

class CView;

class CViewScreen {
 public:
  static CViewScreen& GetInstance() { return RunPart<CViewScreen>::Get(); }

  // Has the view's own content drawn again.
  void RequestUpdate(CView* view);
  void RequestLayoutPass();
  // Has the view's area, or any area, composited again.
  void Invalidate(const CView* view);
  void InvalidateArea(const Rect& area);
  // While such a view shows, every repaint covers the whole screen.
  void AddBlurringView(CView* view);

  const Rect& ScreenRect() const { return screen_rect_; }
  std::span<const Rect> DirtyRects() const { return dirty_.Rects(); }

  Weak<CView> root;

 protected:
  explicit CViewScreen(const Rect& screen_rect) : screen_rect_(screen_rect), dirty_(screen_rect) {}

  Rect screen_rect_;
  DirtyRegion dirty_;
  std::vector<Weak<CView>> blurring_views_;
  bool layout_requested_ = false;
};

// Those of the current run.
void RequestScreenLayout();
Rect ScreenArea();
CView* ScreenRoot();
