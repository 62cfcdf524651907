// What the user has changed since setup was entered, in words.
#pragma once

#include <string>
#include <vector>

// A line "Prompt [old]->[new]" for each changed question that is not hidden, in the order of the
// forms. Equal lines come once.
std::vector<std::u16string> BuildChangeList();
