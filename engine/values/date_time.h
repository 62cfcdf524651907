// DATE and TIME questions, whose value may be the real-time clock, the wake-up timer or a variable.
#pragma once

#include "engine/base/records.h"
#include "platform/uefi/types.h"

// Whether the question shows and sets the real-time clock.
bool IsClockQuestion(const ControlRecord& control);
// Whether it is a DATE or TIME of the clock or the wake-up timer, and so has no cached value.
bool IsTimerBacked(const ControlRecord& control);

// A question stored in a variable has only its own fields of `time`; the others are left alone.
Status GetDateTimeValue(const ControlRecord& control, efi::Time& time);
// In a variable, a field that is out of range keeps its value.
Status SetDateTimeValue(const ControlRecord& control, const efi::Time& time);
