// A TEXT statement: a prompt and a second text, in grey. It never takes the focus.
#pragma once

#include "textui/controls/page_control.h"

class TextControl : public PageControl {
 public:
  TextControl() : PageControl(MethodsOf<TextControl>()) {}

  Status OnDraw();
  Status OnProcessAction(ActionSource& source);
  bool OnSetFocus(bool) { return false; }
  int OnGetRowCount(const FrameLayout& frame);

 private:
  // Read anew every time: drivers update these strings to show live readings.
  std::u16string SecondText() const;
};
