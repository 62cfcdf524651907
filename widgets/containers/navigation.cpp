#include "widgets/containers/navigation.h"

#include "gfx/control/control.h"
#include "gfx/runtime/graphics_runtime.h"

std::optional<Direction> ArrowDirection(ControlAction action) {
  if (action == ControlAction::Left || action == ControlAction::Up) return Direction::Backward;
  if (action == ControlAction::Right || action == ControlAction::Down) return Direction::Forward;
  return std::nullopt;
}

std::optional<Direction> ArrowDirection(ViewMessage message) {
  return ArrowDirection(KeyOfMessage(message));
}

ControlAction KeyOfMessage(ViewMessage message) {
  switch (message) {
    case ViewMessage::Left:
      return ControlAction::Left;
    case ViewMessage::Right:
      return ControlAction::Right;
    case ViewMessage::Up:
      return ControlAction::Up;
    case ViewMessage::Down:
      return ControlAction::Down;
    case ViewMessage::Tab:
      return ControlAction::Next;
    case ViewMessage::PageUp:
      return ControlAction::PageUp;
    case ViewMessage::PageDown:
      return ControlAction::PageDown;
    case ViewMessage::Home:
      return ControlAction::Home;
    case ViewMessage::End:
      return ControlAction::End;
    default:
      return ControlAction::None;
  }
}

CView* FindNeighbor(const CView& container, Direction direction) {
  const CView* current = container.GetCurrentChild();
  if (!current) return nullptr;
  return direction == Direction::Forward ? container.FindNextFocusable(current->GetNextSibling())
                                         : container.FindPrevFocusable(current->GetPrevSibling());
}

CView* FindWrapped(const CView& container, Direction direction) {
  const CView* current = container.GetCurrentChild();
  const CView* parent = current ? current->GetParent() : nullptr;
  if (!parent) return nullptr;
  return direction == Direction::Forward ? container.FindNextFocusable(parent->GetFirstChild())
                                         : container.FindPrevFocusable(parent->GetLastChild());
}

bool MoveFocusTo(CView* view) {
  if (view) CInputManager::GetInstance().BroadcastSetFocus(view);
  return view != nullptr;
}

bool FocusNeighborOrWrap(const CView& container, Direction direction) {
  CView* neighbor = FindNeighbor(container, direction);
  return MoveFocusTo(neighbor ? neighbor : FindWrapped(container, direction));
}

void RelayFocusGained(CView& container) {
  container.SetCurrentChild(FocusedView().Get());
  FocusedView() = &container;
  container.PostMessageToAncestors(ViewMessage::FocusGained);
}

void RestoreSiblingOrder(CView& container) {
  CView* parent = container.GetParent();
  if (!parent || !parent->GetLayout()) return;
  parent->GetLayout()->ApplyOrder(parent);
  container.PostMessageToAncestors(ViewMessage::DropDownClosing);
}
