#include "textui/controls/date_control.h"

#include <array>

#include "engine/strings/hii_strings.h"
#include "platform/base/calendar.h"

namespace {

enum Field { kMonth, kDay, kYear };

constexpr std::array kFirstValue{1, 1, 0};
constexpr std::array kLastValue{12, 31, 9999};
constexpr uint8_t kShortestMonth = 28;

}  // namespace

Status DateControl::OnDraw() {
  if (!IsShown()) return Status::Unsupported;
  ReadValue();
  const auto weekday = static_cast<StringId>(Token(StringId::Sunday) + GetDayOfWeek(value_));
  DrawFields(EngineString(weekday) + u' ', u'/');
  return Status::Success;
}

int DateControl::FieldValue(int field) const {
  return std::array<int, kFieldCount>{value_.month, value_.day, value_.year}[field];
}

void DateControl::SetFieldValue(int value) {
  if (field_ == kMonth) value_.month = value;
  if (field_ == kDay) value_.day = value;
  if (field_ == kYear) value_.year = value;
}

size_t DateControl::FieldDigits(int field) const {
  return field == kYear ? 4 : 2;
}

void DateControl::StepField(bool up) {
  up ? IncrementDateField() : DecrementDateField();
}

// When the clock refuses the date, the day is past the month's end or the year out of its range.
void DateControl::IncrementDateField() {
  const int value = FieldValue(field_);
  SetFieldValue(value >= kLastValue[field_] ? kFirstValue[field_] : value + 1);
  if (WriteValue()) return;
  value_.day = 1;
  if (WriteValue()) return;
  --value_.year;
  WriteValue();
}

void DateControl::DecrementDateField() {
  const int value = FieldValue(field_);
  SetFieldValue(value <= kFirstValue[field_] ? kLastValue[field_] : value - 1);
  while (!WriteValue()) {
    if (value_.day <= kShortestMonth) {
      ++value_.year;
      WriteValue();
      return;
    }
    --value_.day;
  }
}
