// What the fan page keeps in "Duvo" beside the questions of the forms: the drive that each fan
// keeps at full speed. Values that arrive all at once, such as a profile's, are held to these rules
// as the questions' values are held to theirs.
#pragma once

#include <vector>

#include "engine/values/value_checks.h"

// Adds a rule for each byte that the fan page sets itself, changeable as far as the session may
// change that fan's control. Nothing without "Duvo".
void AddFanPageRules(std::vector<ValueRule>& rules);
