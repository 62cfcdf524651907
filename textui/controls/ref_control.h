// A link to another page. It reports a SubmenuNotice.
#pragma once

#include "textui/controls/page_control.h"

class RefControl : public PageControl {
 public:
  RefControl() : PageControl(MethodsOf<RefControl>()) {}

  Status OnDraw();
  Status OnProcessAction(ActionSource& source);
  int OnGetRowCount(const FrameLayout& frame);

 private:
  void Follow();
};
