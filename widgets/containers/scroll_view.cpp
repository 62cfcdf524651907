#include "widgets/containers/scroll_view.h"

#include <algorithm>
#include <cstdint>

#include "widgets/containers/fill_rect.h"
#include "widgets/containers/navigation.h"

namespace {

constexpr int kThumbInset = 10;
constexpr int kThumbWidth = 3;
constexpr int kFallbackThumbLength = 10;

}  // namespace

CScrollView::CScrollView(CView* parent, AxisMode mode) : scroller_(mode) {
  CreateView(parent);
  CView* view = GetView();
  view->SetClipChildren(true);
  view->SetAcceptsInput(true);
  view->SetHasContent(true);
  // Every move of the content is reported as a layout change, which has this bit.
  view->AddListener(view, ViewChange::kY, [view] { view->RequestUpdate(); });
}

void CScrollView::SetContent(CView* content) {
  content_ = content;
  scroller_.SetTarget(content);
  UpdateRange();
  content->AddListener(GetView(), ViewChange::kWidth | ViewChange::kHeight,
                       [this] { UpdateRange(); });
}

void CScrollView::UpdateRange() {
  if (!content_) return;
  scroller_.tracker.x_limits = {GetView()->GetWidth() - content_->GetWidth(), 0};
  scroller_.tracker.y_limits = {GetView()->GetHeight() - content_->GetHeight(), 0};
}

Rect CScrollView::ThumbRect() const {
  if (scroller_.tracker.mode != AxisMode::Vertical || !content_) return {};
  const int64_t viewport = GetView()->GetHeight();
  const int64_t content = content_->GetHeight();
  if (content <= viewport || viewport < 0) return {};

  int64_t length = viewport - (content - viewport) * viewport / content;
  if (length == 0) length = kFallbackThumbLength;
  const int64_t top = std::min(-content_->GetY() * viewport / content, viewport - length);
  return Rect::FromSize(GetView()->GetWidth() - kThumbInset, static_cast<int>(top), kThumbWidth,
                        static_cast<int>(length));
}

void CScrollView::OnDraw(SkCanvas& canvas) {
  FillRect(canvas, ThumbRect(), kWhite);
}

void CScrollView::OnMouseDown(const PointerEvent& event) {
  // The thumb's hot area leaves out its top and left edge and takes in the opposite ones.
  const Rect hot_area = ThumbRect().Moved(GetView()->GetAbsX() + 1, GetView()->GetAbsY() + 1);
  scroller_.tracker.scaled_vertical = hot_area.Contains(event.screen_x, event.screen_y);
  scroller_.OnPress();
}

void CScrollView::OnMouseUp(const PointerEvent& event) {
  scroller_.OnRelease();
  CViewDelegate::OnMouseUp(event);
}

void CScrollView::OnMessage(ViewMessage message) {
  const bool relayed = KeyOfMessage(message) != ControlAction::None ||
                       message == ViewMessage::DropDownClosing ||
                       message == ViewMessage::RevealFocus || message == ViewMessage::FocusGained ||
                       message == ViewMessage::FocusLost;
  if (relayed) GetView()->PostMessageToAncestors(message);
}
