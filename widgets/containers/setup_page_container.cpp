#include "widgets/containers/setup_page_container.h"

#include "widgets/containers/horizontal_list.h"
#include "widgets/widget_event.h"

CZelmSetupPageContainer::CZelmSetupPageContainer(CView* parent) : CPageContainer(parent) {
  SetTag(kTag);
}

void CZelmSetupPageContainer::OnMessage(ViewMessage message) {
  CView& view = *GetView();
  if (!view.GetParent()) return;
  switch (message) {
    case ViewMessage::Left:
    case ViewMessage::Right:
      return PassToTabStrip(KeyOfMessage(message));
    case ViewMessage::Tab:
      return view.PostMessageToAncestors(message);
    case ViewMessage::FocusGained:
      RelayFocusGained(view);
      view.UpdateSelection();
      return ReportFocusedControl();
    default:
      return;
  }
}

void CZelmSetupPageContainer::PassToTabStrip(ControlAction action) {
  for (CView* child = GetView()->GetFirstChild(); child; child = child->GetNextSibling()) {
    if (!DelegateAs<CHorizontalListContainer>(child)) continue;
    child->OnKey(action);
    return;
  }
}

void CZelmSetupPageContainer::ReportFocusedControl() {
  const CView* focused = GetView()->GetCurrentChild();
  if (!DelegateAs<CPageContainer>(focused)) return;
  while (focused->GetCurrentChild()) focused = focused->GetCurrentChild();
  if (const CControl* control = focused->GetControl()) {
    SendEvent(WidgetEvent::FocusedControl, BytesOf(control->GetUserId()));
  }
}
