// The frame around the form pages: Left and Right go to its tab strip, the first horizontal list
// among its children, and its callback hears which control of a page has the focus.
#pragma once

#include "widgets/containers/page_container.h"

class CZelmSetupPageContainer : public CPageContainer {
 public:
  static constexpr char kTag[] = "CZelmSetupPageContainer";

  explicit CZelmSetupPageContainer(CView* parent);

  bool OnKey(ControlAction) override { return false; }
  void OnMessage(ViewMessage message) override;

 private:
  void PassToTabStrip(ControlAction action);
  // The event's value is the control's user id.
  void ReportFocusedControl();
};
