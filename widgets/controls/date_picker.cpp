#include "widgets/controls/date_picker.h"

#include <algorithm>

#include "platform/base/calendar.h"
#include "platform/base/format.h"

namespace {

constexpr size_t kDayField = 0;
constexpr size_t kMonthField = 1;
constexpr int kMonths = 12;
constexpr int kFirstYear = 1990;
constexpr int kLastYear = 2100;

void KeepDayInMonth(efi::Time& date) {
  date.day = std::clamp<int>(date.day, 1, DaysInMonth(date.year, date.month));
}

}  // namespace

void CDatePicker::StepField(efi::Time& time, size_t field, bool up) const {
  if (field == kDayField) {
    time.day = Wrapped(time.day, up, 1, DaysInMonth(time.year, time.month));
  } else if (field == kMonthField) {
    time.month = Wrapped(time.month, up, 1, kMonths);
  } else {
    time.year = Wrapped(time.year, up, kFirstYear, kLastYear);
  }
  KeepDayInMonth(time);
}

std::u16string CDatePicker::FieldText(const efi::Time& time, size_t field) const {
  if (field == kDayField) return Format(u" %02d ", time.day);
  return field == kMonthField ? Format(u" %02d ", time.month) : Format(u"%04d", time.year);
}

void CDatePicker::StoreFields(const efi::Time& edited, efi::Time& value) const {
  value.year = edited.year;
  value.month = edited.month;
  value.day = edited.day;
  KeepDayInMonth(value);
}
