// The options of a question, and the lists that only the running system can fill in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/records.h"

struct QuestionOption {
  uint16_t token;
  uint64_t value;
};

struct QuestionOptions {
  efi::HiiHandle handle = nullptr;  // The package list that holds the options' strings.
  std::vector<QuestionOption> options;
};

// The options of a ONE_OF or ORDERED_LIST that are not suppressed now. A CHECKBOX has "Disabled"
// and "Enabled".
QuestionOptions GetOptionList(const ControlRecord& control);
// The width of the first option that is not suppressed.
size_t GetOptionValueWidth(const ControlRecord& control);

// These replace the options of a copy of a ONE_OF.
// The values are positions in Languages(). The copy's strings move to the engine's package.
void BuildLanguageOptions(ControlRecord& copy);
