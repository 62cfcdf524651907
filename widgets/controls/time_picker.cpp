#include "widgets/controls/time_picker.h"

#include "platform/base/format.h"

namespace {

struct TimeField {
  uint8_t efi::Time::* member;
  int maximum;
  std::u16string_view format;
};

constexpr TimeField kTimeFields[CPicker::kFields] = {
    {&efi::Time::hour, 23, u" %02d "},
    {&efi::Time::minute, 59, u" %02d "},
    {&efi::Time::second, 59, u"%02d"},
};

}  // namespace

void CTimePicker::StepField(efi::Time& time, size_t field, bool up) const {
  uint8_t& number = time.*kTimeFields[field].member;
  number = Wrapped(number, up, 0, kTimeFields[field].maximum);
}

std::u16string CTimePicker::FieldText(const efi::Time& time, size_t field) const {
  return Format(kTimeFields[field].format, time.*kTimeFields[field].member);
}

void CTimePicker::StoreFields(const efi::Time& edited, efi::Time& value) const {
  for (const TimeField& field : kTimeFields) value.*field.member = edited.*field.member;
}
