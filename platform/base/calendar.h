// The Gregorian calendar and the machine's clock.
#pragma once

#include <optional>

#include "platform/uefi/types.h"

constexpr bool IsLeapYear(int year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// 31 for a month outside 1 to 12.
int DaysInMonth(int year, int month);

// 0 is Sunday. The result is in range whatever the date holds.
int GetDayOfWeek(const efi::Time& date);

std::optional<efi::Time> ReadClock();
