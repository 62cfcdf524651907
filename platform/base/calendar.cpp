#include "platform/base/calendar.h"

#include "platform/base/firmware.h"

int DaysInMonth(int year, int month) {
  if (month == 2) return IsLeapYear(year) ? 29 : 28;
  return month == 4 || month == 6 || month == 9 || month == 11 ? 30 : 31;
}

int GetDayOfWeek(const efi::Time& date) {
  // Years are counted from March, which puts the leap day last. The calendar repeats every 400
  // years, so adding that many keeps every term positive.
  const bool before_march = date.month < 3;
  const int year = date.year + 400 - (before_march ? 1 : 0);
  const int month = date.month + (before_march ? 10 : -2);
  return (date.day + (13 * month - 1) / 5 + year + year / 4 - year / 100 + year / 400) % 7;
}

std::optional<efi::Time> ReadClock() {
  efi::Time now;
  if (IsError(RuntimeServices().GetTime(&now, nullptr))) return std::nullopt;
  return now;
}
