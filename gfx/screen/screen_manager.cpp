/*
 * Runs the two passes that the loop dispatches. Layout updates the view tree; repaint composites
 * the dirty rectangles into a picture in memory and then copies those rectangles to the frame
 * buffer.
 */
#include "gfx/screen/screen_manager.h"

#include <algorithm>

#include "gfx/canvas/render_surface.h"
#include "gfx/render/compositor.h"
#include "gfx/run/loop_passes.h"
#include "gfx/screen/frame_buffer.h"
#include "include/core/SkCanvas.h"
#include "platform/base/debug.h"

namespace {

// False for a hidden view, one with a hidden ancestor, or one whose parents do not lead to `root`.
bool IsShownUnder(const CView* view, const CView* root) {
  for (; view && view->GetVisible(); view = view->GetParent()) {
    if (view == root) return true;
  }
  return false;
}

}  // namespace

CScreenManager::CScreenManager(int width, int height)
    : CViewScreen({0, 0, width, height}), screen_(CRenderSurface::Create(width, height)) {
  // The handlers keep `this`, so the loop must not dispatch these events once the manager is gone.
  if (!AddScreenPasses([this] { RunLayoutPass(); }, [this] { RunRepaintPass(); }))
    Panic("no slot for the screen's passes");
}

CScreenManager::~CScreenManager() = default;

bool CScreenManager::ShowsBlur() const {
  return std::ranges::any_of(blurring_views_, [&](const Weak<CView>& view) {
    return view && view->GetBlurBehind() && IsShownUnder(view.Get(), root.Get());
  });
}

void CScreenManager::RunLayoutPass() {
  if (root) root->Update();
  layout_requested_ = false;
}

void CScreenManager::RunRepaintPass() {
  std::vector<Rect> rects = dirty_.Take();
  if (rects.empty() || !root || !screen_) return;
  // A blur also depends on pixels outside the changed rectangles, so one full-screen rectangle
  // replaces them all.
  if (ShowsBlur()) rects.assign(1, screen_rect_);
  {
    const std::unique_ptr<SkCanvas> canvas = screen_->MakeCanvas();
    for (const Rect& rect : rects) Compositor::Draw(*root, *canvas, rect, screen_rect_, {});
  }
  CFrameBuffer::GetInstance().BlitRects(rects, screen_->Pixels());
}

std::span<const uint32_t> CScreenManager::ScreenPixels() const {
  return screen_ ? screen_->Pixels() : std::span<uint32_t>();
}
