// Where a view is: position, size, alignment, layout and hit testing.
#include <algorithm>

#include "gfx/view/view.h"
#include "gfx/view/view_screen.h"

namespace {

std::optional<int> AlignedPosition(Alignment alignment, int room, int margin) {
  switch (alignment) {
    case Alignment::Start:
      return margin;
    case Alignment::Center:
      return room / 2;
    case Alignment::End:
      return room - margin;
    default:
      return std::nullopt;
  }
}

// How far a span must move to lie inside a clip; its start wins when it cannot.
int DistanceIntoClip(int start, int end, int clip_start, int clip_end) {
  if (start < clip_start) return clip_start - start;
  return std::min(0, clip_end - end);
}

}  // namespace

void CView::SetX(int x) {
  Move(&Point::x, x, ViewChange::kX, &CViewDelegate::OnXChanged);
}

void CView::SetY(int y) {
  Move(&Point::y, y, ViewChange::kY, &CViewDelegate::OnYChanged);
}

void CView::SetWidth(int width) {
  Resize(&CView::width_, width, ViewChange::kWidth, &CViewDelegate::OnWidthChanged);
}

void CView::SetHeight(int height) {
  Resize(&CView::height_, height, ViewChange::kHeight, &CViewDelegate::OnHeightChanged);
}

void CView::SetPosition(int x, int y) {
  SetX(x);
  SetY(y);
}

void CView::SetSize(int width, int height) {
  SetWidth(width);
  SetHeight(height);
}

void CView::Move(int Point::* axis, int value, uint32_t change, void (CViewDelegate::*notify)()) {
  const bool changed = position_.*axis != value;
  Invalidate();
  position_.*axis = value;
  if (UpdateAbsolutePosition()) {
    Invalidate();
    if (parent_) parent_->InvalidateCaches();
  }
  NotifyListeners(change);
  if (delegate_) (delegate_.Get()->*notify)();
  if (changed && parent_) parent_->ChildGeometryChanged(!pinned_);
}

bool CView::UpdateAbsolutePosition() {
  const Point base = origin_ ? origin_->absolute_ : Point{};
  const Point absolute{base.x + position_.x, base.y + position_.y};
  if (absolute == absolute_) return false;
  absolute_ = absolute;

  // A view loses its pixels off the screen, and needs new ones when it comes back.
  if (dirty_ || rendering_) RequestScreenLayout();
  for (CView* child = GetFirstChild(); child; child = child->GetNextSibling()) {
    child->UpdateAbsolutePosition();
  }
  return true;
}

void CView::Resize(int CView::* extent, int value, uint32_t change,
                   void (CViewDelegate::*notify)()) {
  const bool changed = this->*extent != value;
  Invalidate();
  this->*extent = value;
  RunLayout();
  if (parent_) parent_->NotifyLayoutChanged();
  DropRendering();
  InvalidateCaches();
  ApplyAlignment();
  RequestUpdate();
  NotifyListeners(change);
  if (delegate_) (delegate_.Get()->*notify)();
  if (changed && parent_) parent_->ChildGeometryChanged(!pinned_);
  if (keep_in_clip_) ScrollIntoClip();
}

void CView::ApplyAlignment() {
  if (parent_) {
    if (auto x = AlignedPosition(h_align_, parent_->width_ - width_, margin_x_)) SetX(*x);
    if (auto y = AlignedPosition(v_align_, parent_->height_ - height_, margin_y_)) SetY(*y);
  }
  for (CView* child = GetFirstChild(); child; child = child->GetNextSibling())
    child->ApplyAlignment();
}

void CView::SetHAlign(Alignment alignment) {
  h_align_ = alignment;
  ApplyAlignment();
  RequestUpdate();
}

void CView::SetVAlign(Alignment alignment) {
  v_align_ = alignment;
  ApplyAlignment();
  RequestUpdate();
}

void CView::SetVisible(bool visible) {
  visible_ = visible;
  InvalidateCaches();
  RequestUpdate();
  RunLayout();
  if (parent_) parent_->NotifyLayoutChanged();
}

void CView::SetOrigin(CView* origin) {
  origin_ = origin;
  RequestUpdate();
  SetPosition(position_.x, position_.y);
}

bool CView::IntersectsScreen() const {
  return GetBounds().Intersects(ScreenArea());
}

CView* CView::GetClipAncestor() const {
  for (CView* view = parent_; view; view = view->parent_) {
    if (view->clip_children_) return view;
  }
  return ScreenRoot();
}

void CView::ScrollIntoClip() {
  const Rect clip = GetClipAncestor()->GetBounds();
  const Rect own = GetBounds();
  if (clip.Contains(own)) return;
  SetPosition(position_.x + DistanceIntoClip(own.left, own.right, clip.left, clip.right),
              position_.y + DistanceIntoClip(own.top, own.bottom, clip.top, clip.bottom));
}

CView* CView::HitTest(int x, int y, bool input_only) {
  if (!visible_) return nullptr;
  const bool inside = ContainsPoint(x, y);
  if (clip_children_ && !inside) return nullptr;
  for (CView* child = last_child_; child; child = child->prev_sibling_) {
    CView* hit = child->HitTest(x, y, input_only);
    if (hit && (!input_only || hit->accepts_input_)) return hit;
  }
  return inside ? this : nullptr;
}

CLayout* CView::SetLayout(Ref<CLayout> layout) {
  if (layout) {
    layout_ = std::move(layout);
    RunLayout();
  }
  return layout_.Get();
}

void CView::RunLayout() {
  if (layout_) layout_->Layout(this);
}

void CView::FitToChildren() {
  if (!auto_size_ && !auto_width_ && !auto_height_) return;
  int right = 0;
  int bottom = 0;
  for (const CView* child = GetFirstChild(); child; child = child->GetNextSibling()) {
    if (!child->visible_) continue;
    right = std::max(right, child->position_.x + child->width_);
    bottom = std::max(bottom, child->position_.y + child->height_);
  }
  if (right != width_ && (auto_size_ || auto_width_))
    SetWidth(right + extra_width_a_ + extra_width_b_);
  if (bottom != height_ && (auto_size_ || auto_height_)) SetHeight(bottom);
}

void CView::ChildGeometryChanged(bool relayout) {
  FitToChildren();
  if (relayout) NotifyLayoutChanged();
}

void CView::NotifyLayoutChanged() {
  RunLayout();
  NotifyListeners(ViewChange::kLayout);
}
