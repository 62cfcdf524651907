// What a view keeps of its own content: the rendering, the flag that asks for it, and the alpha
// and colour matrix that it is composited with. Drawing and compositing it is gfx/render's.
#include "gfx/canvas/render_surface.h"
#include "gfx/view/view.h"
#include "gfx/view/view_rendering.h"

void CView::MarkDirty() {
  NotifyListeners(ViewChange::kContent);
  dirty_ = true;
}

void CView::InvalidateCaches() {
  for (CView* view = this; view; view = view->parent_) view->InvalidateCache();
}

void CView::DropRendering() {
  if (!rendering_) return;
  rendering_.reset();
  dirty_ = true;
}

void CView::ReleaseSurfaces() {
  DropRendering();
  for (CView* child = GetFirstChild(); child; child = child->GetNextSibling())
    child->ReleaseSurfaces();
}

CRenderSurface* CView::GetSurface() const {
  return rendering_ ? rendering_->Surface() : nullptr;
}

std::span<uint32_t> CView::LockPixels() {
  has_content_ = true;
  if (!rendering_) rendering_ = std::make_unique<ViewRendering>();
  return rendering_->LockPixels(*this);
}

uint8_t CView::GetEffectiveAlpha() const {
  return GetAlphaBelow(nullptr);
}

uint8_t CView::GetAlphaBelow(const CView* ancestor) const {
  unsigned alpha = kOpaqueAlpha;
  for (const CView* view = this; view != ancestor && view; view = view->parent_) {
    alpha = alpha * view->alpha_ / kOpaqueAlpha;
  }
  return static_cast<uint8_t>(alpha);
}

void CView::SetColorMatrix(const ColorMatrix& matrix) {
  color_matrix_ = std::make_unique<ColorMatrix>(matrix);
}
