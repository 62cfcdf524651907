#include "widgets/containers/flow_container.h"

#include "gfx/input/input_manager.h"
#include "widgets/containers/navigation.h"
#include "widgets/layouts/margin_layout.h"

CFlowContainer::CFlowContainer(CView* parent)
    : CControl(parent), items_(CView::Create(ContentView())), layout_(MakeRef<CFlowLayout>()) {
  items_->SetLayout(layout_);
}

void CFlowContainer::ApplyProperties(const PropertyList& properties) {
  CControl::ApplyProperties(properties);
  SetLayoutMargins(*layout_, style);
  layout_->Layout(items_);
}

void CFlowContainer::OnWidthChanged() {
  CControl::OnWidthChanged();
  ResizeOn(Axis::X, *items_, ContentView()->GetWidth());
}

void CFlowContainer::OnHeightChanged() {
  CControl::OnHeightChanged();
  ResizeOn(Axis::Y, *items_, ContentView()->GetHeight());
}

void CFlowContainer::OnMouseUp(const PointerEvent&) {
  layout_->Drop();
  // Sorting by x and then by y gives the reading order, which the next layout must find.
  items_->ReorderChildren(SortChildren(*items_, Axis::X));
  items_->ReorderChildren(SortChildren(*items_, Axis::Y));

  std::vector<CView*> focus_order = SortChildren(*items_, Axis::X);
  std::erase_if(focus_order, [](const CView* child) { return !child->GetVisible(); });
  ReorderFocus(focus_order);
}

bool CFlowContainer::OnKey(ControlAction action) {
  if (const auto direction = ArrowDirection(action)) {
    const bool forward = direction == Direction::Forward;
    return MoveFocusTo(NavigateFocus(forward ? FocusRequest::Next : FocusRequest::Previous));
  }
  if (action == ControlAction::End) return MoveFocusTo(NavigateFocus(FocusRequest::LastEnabled));
  if (action != ControlAction::Home) return false;
  CInputManager::GetInstance().BroadcastFocusFirst();
  return true;
}
