#include "textui/controls/time_control.h"

#include <array>

namespace {

constexpr std::array kFields{&efi::Time::hour, &efi::Time::minute, &efi::Time::second};
constexpr std::array kLastValue{23, 59, 59};

}  // namespace

Status TimeControl::OnDraw() {
  if (!IsShown()) return Status::Unsupported;
  if (!editing_) ReadValue();
  DrawFields(u"", u':');
  return Status::Success;
}

int TimeControl::FieldValue(int field) const {
  return value_.*kFields[field];
}

void TimeControl::SetFieldValue(int value) {
  value_.*kFields[field_] = value;
}

void TimeControl::StepField(bool up) {
  const int count = kLastValue[field_] + 1;
  SetFieldValue((FieldValue(field_) + (up ? 1 : count - 1)) % count);
  WriteValue();
}
