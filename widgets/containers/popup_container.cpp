#include "widgets/containers/popup_container.h"

void CPopupContainer::ApplyProperties(const PropertyList& properties) {
  CPageContainer::ApplyProperties(properties);
  StartTimer(second_timer_, properties);
}

void CPopupContainer::OnMessage(ViewMessage message) {
  CView& view = *GetView();
  const auto direction = message == ViewMessage::Tab ? Direction::Forward : ArrowDirection(message);
  if (direction) {
    FocusNeighborOrWrap(view, *direction);
  } else if (message == ViewMessage::FocusGained) {
    RelayFocusGained(view);
    view.UpdateSelection();
  }
}
