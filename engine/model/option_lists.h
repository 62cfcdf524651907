// The options of a question, and the lists that only the running system can fill in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/model/records.h"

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
// The values are option numbers; the last option, "Disabled", has the list's marker.
void BuildBootOrderOptions(ControlRecord& copy, uint16_t default_position);
void BuildDriverOrderOptions(ControlRecord& copy, uint16_t default_position);
// For the devices of CurrentLegacyGroup. Set value_offset to twice the slot first: it is moved to
// the group's entries.
void BuildLegacyOrderOptions(ControlRecord& copy, uint16_t default_position);

// A token in `package` for the name of the option at this position of its list.
uint16_t GetBootOptionToken(efi::HiiHandle package, size_t position);
uint16_t GetDriverOptionToken(efi::HiiHandle package, size_t position);
