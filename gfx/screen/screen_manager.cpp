#include "gfx/screen/screen_manager.h"

#include <algorithm>

#include "gfx/canvas/render_surface.h"
#include "gfx/canvas/skia_geometry.h"
#include "gfx/run/loop_passes.h"
#include "gfx/screen/frame_buffer.h"
#include "gfx/view/view_rotation.h"
#include "include/core/SkCanvas.h"
#include "platform/base/debug.h"

namespace {

bool IsShownUnder(const CView* view, const CView* root) {
  for (; view && view->GetVisible(); view = view->GetParent()) {
    if (view == root) return true;
  }
  return false;
}

}  // namespace

CScreenManager::CScreenManager(int width, int height)
    : CViewScreen({0, 0, width, height}),
      dirty_(screen_rect_),
      screen_(CRenderSurface::Create(width, height)) {
  if (!AddScreenPasses([this] { RunLayoutPass(); }, [this] { RunRepaintPass(); }))
    Panic("no slot for the screen's passes");
}

CScreenManager::~CScreenManager() = default;

void CScreenManager::RequestUpdate(CView* view) {
  view->MarkDirty();
  RequestLayoutPass();
}

void CScreenManager::Invalidate(const CView* view) {
  Rect area = view->GetBounds();
  if (view->GetOutsetEnabled()) area = area.Grown(view->GetOutset());
  if (area.IsEmpty()) return;
  // A view turns with each of its ancestors.
  for (; view; view = view->GetParent()) {
    if (view->GetRotation() == 0) continue;
    area = area.Union(BoundsAfter(RotationAboutPivot(*view, view->GetRotation()), area));
  }
  InvalidateArea(area);
}

void CScreenManager::InvalidateArea(const Rect& area) {
  if (root && dirty_.Add(area)) MarkRepaintPending();
}

void CScreenManager::AddBlurringView(CView* view) {
  std::erase_if(blurring_views_, [&](const Weak<CView>& known) { return !known || known == view; });
  blurring_views_.emplace_back(view);
}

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
  if (ShowsBlur()) rects.assign(1, screen_rect_);
  root->Draw(*screen_->MakeCanvas(), rects, screen_rect_, {});
  CFrameBuffer::GetInstance().BlitRects(rects, screen_->Pixels());
}

std::span<const uint32_t> CScreenManager::ScreenPixels() const {
  return screen_ ? screen_->Pixels() : std::span<uint32_t>();
}
