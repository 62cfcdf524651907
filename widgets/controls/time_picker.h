// A picker for the hour, minute and second of a Time or HoursMinutes value.
#pragma once

#include "widgets/controls/picker.h"

class CTimePicker : public CPicker {
 public:
  explicit CTimePicker(CView* parent) : CPicker(parent, kTextColor) {}

 private:
  void StepField(efi::Time& time, size_t field, bool up) const override;
  std::u16string FieldText(const efi::Time& time, size_t field) const override;
  void StoreFields(const efi::Time& edited, efi::Time& value) const override;
};
