#include "gfx/view/view_delegate.h"

#include "gfx/view/view.h"

void CViewDelegate::CreateView(CView* parent) {
  CView::Create(parent)->SetDelegate(this);
  parent->ChildAdded(view_);
}

void CViewDelegate::Bubble(void (CView::*operation)(const PointerEvent&),
                           const PointerEvent& event) {
  if (view_ && view_->GetParent()) (view_->GetParent()->*operation)(event);
}

void CViewDelegate::OnMouseDown(const PointerEvent& event) {
  Bubble(&CView::OnMouseDown, event);
}

void CViewDelegate::OnMouseUp(const PointerEvent& event) {
  Bubble(&CView::OnMouseUp, event);
}

void CViewDelegate::OnMouseUpOutside(const PointerEvent& event) {
  Bubble(&CView::OnMouseUpOutside, event);
}

void CViewDelegate::OnClick(const PointerEvent& event) {
  Bubble(&CView::OnClick, event);
}

void CViewDelegate::OnMiddleButton(const PointerEvent& event) {
  Bubble(&CView::OnMiddleButton, event);
}

void CViewDelegate::OnMouseMove(const PointerEvent& event) {
  Bubble(&CView::OnMouseMove, event);
}

void CViewDelegate::OnMouseLeave(const PointerEvent& event) {
  Bubble(&CView::OnMouseLeave, event);
}
