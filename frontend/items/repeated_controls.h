// Controls that stand once for each element of a list that only the running system knows: the boot
// options, the legacy groups, the drives, other drivers' form sets.
#pragma once

#include <vector>

#include "engine/base/records.h"

// A copy of the control for each element that is to be shown, with its own prompt, options and
// destination. An element that its list lacks gets none, whatever the counting variable says.
std::vector<ControlRecord> ExpandRepeatedControl(const ControlRecord& control);
