// A STRING question, edited in a popup.
#pragma once

#include "textui/controls/page_control.h"

class StringControl : public PageControl {
 public:
  StringControl() : PageControl(MethodsOf<StringControl>()) {}

  Status OnDraw();
  Status OnProcessAction(ActionSource& source);
  int OnGetRowCount(const FrameLayout& frame);

 private:
  std::u16string Value() const;

  // Returns the entry, which after Esc is the value as it was.
  std::u16string ShowStringTextEntryPopup() const;
};
