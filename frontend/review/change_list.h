// What the user has changed since setup was entered, in words.
#pragma once

#include <string>
#include <vector>

#include "engine/base/records.h"

// Whether the question holds a value that the user can see, if only greyed out.
bool IsShownValueQuestion(const ControlRecord& control);
// Both without colours; the prompt also without its indent.
std::u16string TrimmedPrompt(const ControlRecord& control);
std::u16string ValueText(const ControlRecord& control, ByteView value);

// A line "Prompt [old]->[new]" for each question that is not hidden and whose value differs from
// the one it had at setup entry, or after its form's owner filled it in, in the order of the forms.
// Equal lines come once.
std::vector<std::u16string> BuildChangeList();
