// Finds the questions of the main form set by a piece of their English prompt.
#pragma once

#include <string_view>
#include <vector>

#include "engine/base/records.h"

// `query` is in upper case; the case of ASCII letters in the prompts is ignored. Conditions are not
// looked at, so a hidden question is found too.
std::vector<ControlRecord> SearchPrompts(std::u16string_view query);
