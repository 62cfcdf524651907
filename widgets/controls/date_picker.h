// A picker for the day, month and year of a Date value.
#pragma once

#include "widgets/controls/picker.h"

class CDatePicker : public CPicker {
 public:
  explicit CDatePicker(CView* parent) : CPicker(parent, kWhite) {}

 private:
  void StepField(efi::Time& time, size_t field, bool up) const override;
  std::u16string FieldText(const efi::Time& time, size_t field) const override;
  void StoreFields(const efi::Time& edited, efi::Time& value) const override;
};
