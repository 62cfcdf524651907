// Making the control record of one statement or question.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/base/records.h"

// Gives the text of one of the form set's strings.
using StringLookup = std::function<std::optional<std::u16string>(uint16_t token)>;

// Nothing for an opcode that makes no control. The record's page, links and variable are left for
// the model to fill in.
std::optional<ControlRecord> ParseControl(IfrOpcode opcode, const ConditionChain& conditions,
                                          const StringLookup& strings);
