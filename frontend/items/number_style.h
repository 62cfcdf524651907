// How a NUMERIC question is shown and typed.
#pragma once

#include "engine/base/records.h"
#include "widgets/values/setup_value.h"

struct NumberStyle {
  ValueType value_type;
  DisplayFlag display;
};

NumberStyle NumberStyleOf(const ControlRecord& control);
