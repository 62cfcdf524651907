// A value that is typed in place, in the value column. The first character replaces the text.
#pragma once

#include <string>

#include "textui/controls/page_control.h"

class EditControl : public PageControl {
 public:
  Status OnInitialize(const ControlRecord& record);
  Status OnDraw();
  bool OnSetFocus(bool focus);

 protected:
  explicit EditControl(const ControlMethodTable& methods) : PageControl(methods) {}

  // Each is Unsupported when it has nothing to do.
  Status Type(char16_t character);
  Status Backspace();
  Status CancelEdit();

  std::u16string text_;

 private:
  std::u16string kept_text_;
  size_t maximum_length_ = 0;
};
