// A TIME question: "[23:59:00]".
#pragma once

#include "textui/controls/date_time_control.h"

class TimeControl : public DateTimeControl {
 public:
  TimeControl() : DateTimeControl(MethodsOf<TimeControl>()) {}

  Status OnDraw();

 private:
  int FieldValue(int field) const override;
  void SetFieldValue(int value) override;
  size_t FieldDigits(int) const override { return 2; }
  void StepField(bool up) override;
};
