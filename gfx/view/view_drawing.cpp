// How a view looks: its pixels, its image and the properties that repaint it.
#include "gfx/canvas/render_surface.h"
#include "gfx/images/image_cache.h"
#include "gfx/view/view.h"
#include "gfx/view/view_rendering.h"
#include "gfx/view/view_screen.h"
#include "include/core/SkPicture.h"

void CView::Invalidate() {
  CViewScreen::GetInstance().Invalidate(this);
}

void CView::RequestUpdate() {
  CViewScreen::GetInstance().RequestUpdate(this);
}

void CView::Update() {
  if (IsOffScreen()) return;
  subtree_released_ = false;
  if (dirty_ && has_content_) {
    if (!rendering_) rendering_ = std::make_unique<ViewRendering>();
    rendering_->MarkOutdated();
    dirty_ = false;
    Invalidate();
    InvalidateCaches();
  }
  for (CView* child = GetFirstChild(); child; child = child->GetNextSibling()) child->Update();
}

void CView::DrawOwnContent() {
  if (!rendering_ || !rendering_->IsOutdated()) return;
  const sk_sp<SkPicture> drawing = ViewRendering::Record(*this);
  // The delegate may have resized the view, which drops the rendering and leaves the view dirty.
  if (!rendering_) return;
  // The new pixels answer every request made until now, also those of a delegate that asks for an
  // update while it draws, which would otherwise never come to rest.
  dirty_ = false;
  rendering_->Render(*this, drawing.get());
}

bool CView::IsOffScreen() {
  // A view that only touches the screen's edge keeps its pixels.
  const Rect screen = CViewScreen::GetInstance().ScreenRect();
  const Rect own = GetBounds();
  const bool outside = (own.left < 0 && own.right < 0) || own.left > screen.right ||
                       (own.top < 0 && own.bottom < 0) || own.top > screen.bottom;
  if (visible_ && !outside) return false;
  if (!std::exchange(subtree_released_, true)) ReleaseSurfaces();
  return true;
}

void CView::SetImage(const ImageReference& reference) {
  // Widgets set their pictures at every change of state, and most of the time they are the same.
  if (image_ && image_ == CImageCache::GetInstance().GetImage(reference.guid, reference.id)) return;
  image_ = nullptr;
  undecoded_image_ = reference;
  RequestUpdate();
}

void CView::SetDecodedImage(Ref<Image> image) {
  image_ = std::move(image);
  undecoded_image_.reset();
  RequestUpdate();
}

void CView::SetImageByPath(std::string_view path) {
  SetDecodedImage(CImageCache::GetInstance().GetImageByPath(path));
}

void CView::SetImageFromPixels(ByteView pixels, const Guid& key) {
  SetDecodedImage(CImageCache::GetInstance().GetImageFromPixels(pixels, width_, height_, key));
}

const Image* CView::GetImage() {
  if (undecoded_image_) {
    image_ = CImageCache::GetInstance().GetImage(undecoded_image_->guid, undecoded_image_->id);
    undecoded_image_.reset();
  }
  return image_.Get();
}

// For a property that changes which pixels of the screen the view touches, or how.
template <typename T>
void CView::SetPlacement(T& field, T value) {
  Invalidate();
  field = value;
  Invalidate();
  if (parent_) parent_->InvalidateCaches();
}

void CView::SetRotation(int degrees) {
  SetPlacement(rotation_, degrees);
}

void CView::SetPivotX(int x) {
  SetPlacement(pivot_.x, x);
}

void CView::SetPivotY(int y) {
  SetPlacement(pivot_.y, y);
}

void CView::SetAlpha(uint8_t alpha) {
  SetPlacement(alpha_, alpha);
}

void CView::SetOutsetEnabled(bool on) {
  SetPlacement(outset_enabled_, on);
}

void CView::SetOutset(int pixels) {
  SetPlacement(outset_, pixels);
}

void CView::SetBackgroundColor(Color color) {
  background_color_ = color;
  has_content_ = true;
  RequestUpdate();
}

void CView::SetTextColor(Color color) {
  text_color_ = color;
  has_content_ = true;
  RequestUpdate();
}

void CView::SetCacheAsBitmap(bool on) {
  cache_as_bitmap_ = on;
  cache_valid_ = false;
  Invalidate();
}

void CView::SetClipChildren(bool on) {
  clip_children_ = on;
  RequestUpdate();
}

void CView::SetDrawingFlag(bool& flag, bool on) {
  if (flag == on && (has_content_ || !on)) return;
  flag = on;
  has_content_ |= on;
  RequestUpdate();
}

void CView::SetShadow(bool on) {
  SetDrawingFlag(shadow_, on);
}

void CView::SetBorder(bool on) {
  SetDrawingFlag(border_, on);
}

void CView::SetFill(bool on) {
  SetDrawingFlag(fill_, on);
}

void CView::SetShowImage(bool on) {
  SetDrawingFlag(show_image_, on);
}

void CView::SetAuxValue(float value) {
  aux_value_ = value;
  RequestUpdate();
}

void CView::SetScale(float scale) {
  scale_ = scale;
  RequestUpdate();
}

void CView::SetBlurBehind(bool on) {
  blur_behind_ = on;
  if (on) CViewScreen::GetInstance().AddBlurringView(this);
}
