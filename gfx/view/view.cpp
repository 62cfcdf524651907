// The tree links of a view, and what travels along them: listeners, messages, focus and input.
#include "gfx/view/view.h"

#include <algorithm>

#include "gfx/canvas/render_surface.h"
#include "gfx/view/view_rendering.h"

namespace {

using Link = CView* (CView::*)() const;

CView* FindFocusable(CView* start, Link sibling, Link end_child) {
  for (CView* view = start; view; view = (view->*sibling)()) {
    if (!view->GetVisible()) continue;
    if (view->GetDelegate() && view->GetFocusable() && view->GetEnabled()) return view;
    CView* current = view->GetCurrentChild();
    if (current && current->IsDescendantOf(view)) {
      if (CView* found = FindFocusable(current, sibling, end_child)) return found;
    }
    if (CView* found = FindFocusable((view->*end_child)(), sibling, end_child)) return found;
  }
  return nullptr;
}

void MarkSelected(CView* view, bool selected) {
  view->SetSelected(selected);
  if (view->GetDelegate()) view->GetDelegate()->UpdateSelectedFlag();
}

// The handler may drop the last reference to the view.
template <typename... Parameters, typename... Arguments>
void Deliver(CView* view, void (CViewDelegate::*operation)(Parameters...),
             const Arguments&... arguments) {
  const Ref<CView> keep_alive(view);
  if (view->GetDelegate()) (view->GetDelegate()->*operation)(arguments...);
}

}  // namespace

CView::CView() = default;

CView::~CView() {
  layout_ = nullptr;
  while (first_child_) RemoveChild(first_child_.Get());
  if (delegate_) delegate_->SetView(nullptr);
}

KeepAlive::KeepAlive(CView* view) {
  for (; view; view = view->GetParent()) chain_.emplace_back(view);
}

CView* CView::Create(CView* parent) {
  const Ref<CView> view = MakeRef<CView>();
  view->text_color_ = parent->text_color_;
  return parent->AddChild(view.Get());
}

bool CView::IsDescendantOf(const CView* ancestor) const {
  for (const CView* view = parent_; view; view = view->parent_) {
    if (view == ancestor) return true;
  }
  return false;
}

void CView::SetParent(CView* parent) {
  parent_ = parent;
  const bool takes_child_origin =
      parent && parent->child_origin_ && !origin_ && !ignore_child_origin_;
  origin_ = takes_child_origin ? parent->child_origin_.Get() : parent;
}

void CView::LinkAsLast(Ref<CView> child) {
  child->prev_sibling_ = last_child_;
  Ref<CView>& link = last_child_ ? last_child_->next_sibling_ : first_child_;
  last_child_ = child.Get();
  link = std::move(child);
}

Ref<CView> CView::Unlink(CView* child) {
  Ref<CView> unlinked(child);
  CView* previous = std::exchange(child->prev_sibling_, nullptr);
  Ref<CView> next = std::move(child->next_sibling_);
  (next ? next->prev_sibling_ : last_child_) = previous;
  (previous ? previous->next_sibling_ : first_child_) = std::move(next);
  InvalidateCaches();
  return unlinked;
}

CView* CView::AddChild(CView* child) {
  Ref<CView> added(child);
  if (child->parent_) child->parent_->RemoveChild(child);
  LinkAsLast(std::move(added));
  child->SetParent(this);
  child->UpdateAbsolutePosition();
  return child;
}

void CView::ChildAdded(CView* child) {
  if (layout_) layout_->OnChildAdded(this, child);
}

void CView::RemoveChild(CView* child) {
  if (!child || child->parent_ != this) return;
  const Ref<CView> removed = Unlink(child);
  child->SetParent(nullptr);
  if (current_child_ == child) current_child_ = nullptr;
  if (layout_) layout_->OnChildRemoved(this, child);
}

void CView::BringChildToFront(CView* child) {
  if (!child || child->parent_ != this || child == last_child_) return;
  LinkAsLast(Unlink(child));
}

void CView::SendChildToBack(CView* child) {
  if (!child || child->parent_ != this || first_child_ == child) return;
  Ref<CView> moved = Unlink(child);
  first_child_->prev_sibling_ = child;
  child->next_sibling_ = std::move(first_child_);
  first_child_ = std::move(moved);
}

void CView::BringToFront() {
  if (parent_) parent_->BringChildToFront(this);
  NotifyListeners(ViewChange::kBroughtToFront);
}

void CView::SendToBack() {
  if (parent_) parent_->SendChildToBack(this);
}

void CView::ReorderChildren(std::span<CView* const> children) {
  for (CView* child : children) BringChildToFront(child);
}

CView* CView::FindById(int id) {
  if (id_ == id) return this;
  for (CView* child = GetFirstChild(); child; child = child->GetNextSibling()) {
    if (CView* found = child->FindById(id)) return found;
  }
  return nullptr;
}

void CView::SetDelegate(CViewDelegate* delegate) {
  if (delegate_) delegate_->SetView(nullptr);
  delegate_ = delegate;
  if (delegate) delegate->SetView(this);
}

CViewListener* CView::AddListener(Ref<CViewListener> listener, uint32_t mask) {
  return listeners_.emplace_back(std::move(listener), mask).listener.Get();
}

CViewListener* CView::AddListener(CView* owner, uint32_t mask, std::function<void()> action) {
  return AddListener(MakeRef<CViewListener>(owner, std::move(action)), mask);
}

void CView::RemoveListener(CViewListener* listener) {
  std::erase_if(listeners_, [&](const ListenerEntry& entry) { return entry.listener == listener; });
}

void CView::NotifyListeners(uint32_t change) {
  for (const ListenerEntry& entry : listeners_) {
    if (entry.mask & change) entry.listener->MarkPending();
  }
}

void CView::SendMessage(ViewMessage message) {
  Deliver(this, &CViewDelegate::OnMessage, message);
}

void CView::BroadcastMessage(ViewMessage message) {
  const Ref<CView> keep_alive(this);
  SendMessage(message);
  for (Ref<CView> child = first_child_; child; child = child->next_sibling_) {
    child->BroadcastMessage(message);
  }
}

void CView::PostMessageToAncestors(ViewMessage message) {
  CView* ancestor = parent_;
  while (ancestor && !ancestor->delegate_) ancestor = ancestor->parent_;
  if (ancestor) ancestor->SendMessage(message);
}

CView* CView::FindNextFocusable(CView* start) const {
  return FindFocusable(start, &CView::GetNextSibling, &CView::GetFirstChild);
}

CView* CView::FindPrevFocusable(CView* start) const {
  return FindFocusable(start, &CView::GetPrevSibling, &CView::GetLastChild);
}

void CView::UpdateSelection() {
  if (!selection_host_) return;
  if (selected_view_) MarkSelected(selected_view_.Get(), false);

  CView* leaf = GetCurrentChild();
  while (leaf && leaf->current_child_ && leaf->current_child_->IsDescendantOf(leaf)) {
    leaf = leaf->GetCurrentChild();
  }
  selected_view_ = leaf;
  if (leaf) MarkSelected(leaf, true);
}

bool CView::OnKey(ControlAction action) {
  const Ref<CView> keep_alive(this);
  return delegate_ && delegate_->OnKey(action);
}

void CView::DeliverOrBubble(void (CViewDelegate::*operation)(const PointerEvent&),
                            const PointerEvent& event) {
  CView* receiver = this;
  while (receiver && !receiver->delegate_) receiver = receiver->parent_;
  if (receiver) Deliver(receiver, operation, event);
}

void CView::OnMouseDown(const PointerEvent& event) {
  DeliverOrBubble(&CViewDelegate::OnMouseDown, event);
}

void CView::OnMouseUp(const PointerEvent& event) {
  DeliverOrBubble(&CViewDelegate::OnMouseUp, event);
}

void CView::OnMouseUpOutside(const PointerEvent& event) {
  DeliverOrBubble(&CViewDelegate::OnMouseUpOutside, event);
}

void CView::OnMouseMove(const PointerEvent& event) {
  DeliverOrBubble(&CViewDelegate::OnMouseMove, event);
}

void CView::OnMouseLeave(const PointerEvent& event) {
  DeliverOrBubble(&CViewDelegate::OnMouseLeave, event);
}

void CView::OnClick(const PointerEvent& event) {
  Deliver(this, &CViewDelegate::OnClick, event);
}

void CView::OnMiddleButton(const PointerEvent& event) {
  Deliver(this, &CViewDelegate::OnMiddleButton, event);
}

void CView::OnDrag(const PointerEvent& event) {
  Deliver(this, &CViewDelegate::OnDrag, event);
}

void CView::OnPointerNotify() {
  Deliver(this, &CViewDelegate::OnPointerNotify);
}

void CView::Focus() {
  Deliver(this, &CViewDelegate::OnFocus);
}

void CView::Blur() {
  Deliver(this, &CViewDelegate::OnBlur);
}

void CView::OnTimer(uint32_t parameter) {
  Deliver(this, &CViewDelegate::OnTimer, parameter);
}

void CView::NotifyDelegateA() {
  Deliver(this, &CViewDelegate::NotifyDelegateA);
}

void CView::NotifyDelegateB() {
  Deliver(this, &CViewDelegate::NotifyDelegateB);
}
