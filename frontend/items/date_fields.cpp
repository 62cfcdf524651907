/*
 * Holds the date being edited and gives each of its fields a range, a reader and a writer. The
 * writer corrects what it is given: year, month and day are clamped, while the parts of the time
 * fall back to their minimum when too large. Since the day's limit depends on year and month,
 * storing either of these stores the day again.
 */
#include "frontend/items/date_fields.h"

#include <algorithm>

#include "frontend/session/setup_run.h"
#include "platform/base/calendar.h"

namespace {

// Wider than the years that are stored: 1980 can be typed but becomes 1998, and 2999 becomes 2097.
constexpr FieldRange kTypedYears{1970, 2999};
constexpr FieldRange kStoredYears{1998, 2097};
constexpr FieldRange kMonths{1, 12};
constexpr FieldRange kHours{0, 23};
constexpr FieldRange kMinutesOrSeconds{0, 59};

struct DateFieldState {
  efi::Time date;
};

// Clamps at 64 bits before narrowing, so a huge number ends at the maximum and does not wrap to a
// small one.
uint16_t Clamped(uint64_t value, FieldRange range) {
  return static_cast<uint16_t>(std::clamp<uint64_t>(value, range.minimum, range.maximum));
}

// Hour 23 stays and 24 becomes 0. Only the upper end is tested, which is enough because the ranges
// used here start at 0.
uint8_t Wrapped(uint64_t value, FieldRange range) {
  return static_cast<uint8_t>(value <= range.maximum ? value : range.minimum);
}

}  // namespace

efi::Time& EditedDate() {
  return RunState<DateFieldState>().date;
}

FieldRange DateFieldRange(const efi::Time& date, ItemType field) {
  switch (field) {
    case ItemType::Year:
      return kTypedYears;
    case ItemType::Month:
      return kMonths;
    case ItemType::Day:
      // February gives 28 in 2023 and 29 in 2024, so the range must be asked for again when the
      // year or month changes.
      return {1, static_cast<uint16_t>(DaysInMonth(date.year, date.month))};
    case ItemType::Hour:
      return kHours;
    default:
      return kMinutesOrSeconds;
  }
}

uint16_t ReadDateField(const efi::Time& date, ItemType field) {
  switch (field) {
    case ItemType::Year:
      return date.year;
    case ItemType::Month:
      return date.month;
    case ItemType::Day:
      return date.day;
    case ItemType::Hour:
      return date.hour;
    case ItemType::Minute:
      return date.minute;
    default:
      return date.second;
  }
}

void StoreDateField(efi::Time& date, ItemType field, uint64_t value) {
  switch (field) {
    case ItemType::Year:
      date.year = Clamped(value, kStoredYears);
      return StoreDateField(date, ItemType::Day, date.day);
    case ItemType::Month:
      date.month = static_cast<uint8_t>(Clamped(value, kMonths));
      // With 31 January, storing month 2 of 2023 brings the day down to 28. The new month must
      // already be in place, as the day's range is taken from the date.
      return StoreDateField(date, ItemType::Day, date.day);
    case ItemType::Day:
      date.day = static_cast<uint8_t>(Clamped(value, DateFieldRange(date, field)));
      return;
    case ItemType::Hour:
      date.hour = Wrapped(value, kHours);
      return;
    case ItemType::Minute:
      date.minute = Wrapped(value, kMinutesOrSeconds);
      return;
    default:
      date.second = Wrapped(value, kMinutesOrSeconds);
  }
}
