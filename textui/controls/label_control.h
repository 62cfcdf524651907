// Controls that are just a prompt across the frame: a label, an action and a reset button.
#pragma once

#include "resources/string_ids.h"
#include "textui/controls/page_control.h"

class LabelControl : public PageControl {
 public:
  LabelControl() : LabelControl(MethodsOf<LabelControl>()) {}

  // In place of Initialize(), for a label that is no part of a form.
  void ShowFixedItem(StringId prompt, StringId help);

  Status OnInitialize(const ControlRecord& record);
  Status OnDraw();
  Status OnProcessAction(ActionSource& source);
  int OnGetRowCount(const FrameLayout& frame);

 protected:
  explicit LabelControl(const ControlMethodTable& methods) : PageControl(methods) {}
};

class ActionControl : public LabelControl {
 public:
  ActionControl() : LabelControl(MethodsOf<ActionControl>()) {}

  Status OnProcessAction(ActionSource& source);

 private:
  Status OnTick();

  uint8_t ticks_ = 0;
};

class ResetButtonControl : public LabelControl {
 public:
  ResetButtonControl() : LabelControl(MethodsOf<ResetButtonControl>()) {}

  Status OnProcessAction(ActionSource& source);
};
