// A DATE question: "[Thursday 02/29/2024]".
#pragma once

#include "textui/controls/date_time_control.h"

class DateControl : public DateTimeControl {
 public:
  DateControl() : DateTimeControl(MethodsOf<DateControl>()) {}

  Status OnDraw();

 private:
  int FieldValue(int field) const override;
  void SetFieldValue(int value) override;
  size_t FieldDigits(int field) const override;
  void StepField(bool up) override;

  void IncrementDateField();
  void DecrementDateField();
};
