#include "widgets/containers/horizontal_list.h"

#include "gfx/canvas/screen_scale.h"
#include "widgets/layouts/box_layout.h"

CHorizontalListContainer::CHorizontalListContainer(CView* parent)
    : CListContainer(parent, AxisMode::Both) {
  SetTag(kTag);
  items_->SetAutoSize(true);
  items_->SetAutoWidth(true);
  items_->SetLayout(MakeRef<CBoxLayout>(Axis::X));
}

void CHorizontalListContainer::ApplyProperties(const PropertyList& properties) {
  CControl::ApplyProperties(properties);
  for (const ItemProperty& property : properties) {
    if (property.id == PropertyId::ActivateOnMove) activate_on_move_ = property.AsFlag();
    if (property.id == PropertyId::NoWrap) no_wrap_ = property.AsFlag();
  }
  SetSpacing(ScaleX(style.list_start), ScaleX(style.list_gap));
}

bool CHorizontalListContainer::OnKey(ControlAction action) {
  const auto direction = ArrowDirection(action);
  return direction ? Step(*direction) : FocusEndOfPage(action, Axis::X);
}

bool CHorizontalListContainer::Step(Direction direction) {
  CView& view = *GetView();
  if (!view.GetCurrentChild()) return false;
  Ref<CView> target = FindNeighbor(view, direction);
  if (!target && no_wrap_) {
    if (direction == Direction::Backward) view.PostMessageToAncestors(ViewMessage::Left);
    return false;
  }

  ScrollAlignment end = EndAhead(direction);
  if (!target) {
    target = FindWrapped(view, direction);
    if (!target) return false;
    end = end == ScrollAlignment::End ? ScrollAlignment::Start : ScrollAlignment::End;
  }
  Reveal(target.Get(), Axis::X, end, ScaleX(style.list_gap));
  KeepAlive keep_alive(target.Get());
  MoveFocusTo(target.Get());
  if (activate_on_move_) target->OnKey(ControlAction::Select);
  return true;
}

void CHorizontalListContainer::OnMessage(ViewMessage message) {
  CView& view = *GetView();
  if (message == ViewMessage::Left || message == ViewMessage::Right) {
    OnKey(KeyOfMessage(message));
  } else if (message == ViewMessage::FocusGained) {
    RelayFocusGained(view);
    view.UpdateSelection();
  } else {
    view.PostMessageToAncestors(message);
  }
}
