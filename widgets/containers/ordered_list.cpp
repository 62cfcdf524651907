#include "widgets/containers/ordered_list.h"

#include "gfx/canvas/screen_scale.h"
#include "widgets/widget_event.h"

namespace {

bool HasItemId(const CView& item) {
  return item.GetAuxFlagA();
}

void SetItemId(CView& item, uint16_t id) {
  item.SetId(id);
  item.SetAuxFlagA(true);
}

}  // namespace

COrderedListContainer::COrderedListContainer(CView* parent)
    : CListContainer(parent, AxisMode::Both), layout_(MakeRef<COrderedListLayout>()) {
  items_->SetLayout(layout_);
  items_->AddListener(GetView(), ViewChange::kLayout, [this] { UpdateSizes(); });
}

void COrderedListContainer::ApplyProperties(const PropertyList& properties) {
  CControl::ApplyProperties(properties);
  if (const auto axis = AxisOfOrientation(style.orientation)) {
    layout_->SetOrientation(axis == Axis::Y);
    SetSpacing(ScaleAlongList(style.list_start), ScaleAlongList(style.list_gap));
  }
  UpdateSizes();
}

int COrderedListContainer::ScaleAlongList(int design_pixels) const {
  return ScaleOn(layout_->GetAxis(), design_pixels);
}

void COrderedListContainer::UpdateSizes() {
  const Axis axis = layout_->GetAxis();
  const Axis cross = CrossAxis(axis);
  const int breadth = SizeOn(cross, *GetView()) + style.cross_axis_extra;
  for (CView* view : {Viewport(), scroll_view_->GetView()}) {
    ResizeOn(axis, *view, SizeOn(axis, *GetView()));
    ResizeOn(cross, *view, breadth);
  }
  ResizeOn(cross, *items_, breadth);
  ResizeOn(axis, *items_, layout_->Extent());
}

void COrderedListContainer::SetValue(Bytes value) {
  CControl::SetValue(std::move(value));
  CView* item = items_->GetFirstChild();
  for (const uint16_t id : ToElements<uint16_t>(GetValue())) {
    if (!item) break;
    if (!HasItemId(*item)) SetItemId(*item, id);
    item = item->GetNextSibling();
  }
}

void COrderedListContainer::ScrollToStart() {
  layout_->Layout(items_);
  scroll_animator_.Stop();
  MoveTo(*items_, {0, 0});
}

void COrderedListContainer::OnMouseUp(const PointerEvent&) {
  if (!items_->GetFirstChild()) return;
  layout_->Drop();
  const std::vector<CView*> order = layout_->ComputeOrder(*items_);
  items_->ReorderChildren(order);
  // Items of different sizes do not fit each other's slots.
  layout_->Layout(items_);
  ReorderFocus(order);

  if (GetUserId() == ~UserId{0}) return;
  Bytes ids;
  for (const CView* item : order) AppendValue(ids, static_cast<uint16_t>(item->GetId()));
  SendEvent(WidgetEvent::Commit, ids);
}

bool COrderedListContainer::OnKey(ControlAction action) {
  const auto direction = ArrowDirection(action);
  if (!direction) return FocusEndOfPage(action, layout_->GetAxis());

  CView& view = *GetView();
  if (CView* target = FindNeighbor(view, *direction)) {
    Reveal(target, layout_->GetAxis(), EndAhead(*direction), ScaleAlongList(style.list_gap));
    MoveFocusTo(target);
  } else if (pass_up && view.GetCurrentChild()) {
    view.PostMessageToAncestors(direction == Direction::Forward ? ViewMessage::Down
                                                                : ViewMessage::Up);
  }
  return true;
}

bool COrderedListContainer::MovesAlongList(ViewMessage message) const {
  const bool sideways = message == ViewMessage::Left || message == ViewMessage::Right;
  // A row is often the only thing on its page, whose container would drop Home and End.
  const bool to_an_end = message == ViewMessage::Home || message == ViewMessage::End;
  if (layout_->GetAxis() == Axis::X) return sideways || to_an_end;
  return !sideways && message != ViewMessage::Tab && KeyOfMessage(message) != ControlAction::None;
}

void COrderedListContainer::OnMessage(ViewMessage message) {
  CView& view = *GetView();
  if (MovesAlongList(message)) {
    OnKey(KeyOfMessage(message));
  } else if (message == ViewMessage::FocusGained) {
    RelayFocusGained(view);
    view.UpdateSelection();
  } else if (message != ViewMessage::FocusLost) {
    view.PostMessageToAncestors(message);
  }
}
