// Controls that setup fills in or acts on itself. Such a control stands under a condition that
// tests a variable of the special list; the value that it tests for is the control's parameter.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/base/records.h"

// The control is shown once for each element of the tested variable.
inline constexpr uint16_t kEveryElement = 0xFFFF;
inline constexpr uint16_t kNotSpecial = 0xFFFE;

struct SpecialCondition {
  const SpecialVariableRecord* record;  // Lives as long as the driver.
  uint32_t variable_index;              // The tested variable.
  uint16_t parameter;
  size_t level;  // Which of the control's conditions it is.
};

std::optional<SpecialCondition> FindSpecialVariable(const ControlRecord& control);
// kNotSpecial for an ordinary control.
uint16_t GetSpecialControlParameter(const ControlRecord& control);
// The variable that the control's outermost condition tests; 0 when there is none.
uint32_t FindConditionVariableIndex(const ControlRecord& control);
// The special record of the tested variable, or null.
const SpecialVariableRecord* GetControlVariable(const ControlRecord& control);

// The EQ_ID_VAL or EQ_ID_VAL_LIST with which a SUPPRESS_IF or GRAY_OUT_IF starts, if it does.
IfrOpcode FindValueTest(IfrOpcode condition);
// Where such a test keeps the value, or the first of the values, that it compares with.
size_t ComparedValueOffset(IfrOpcode test);

// Starts the firmware file that the record names, or else the first of its paths that will start.
Status LaunchSpecialApplication(const SpecialVariableRecord& record);

// Activates a special control of the text-mode menu.
void RunSpecialItemAction(ControlRecord& control);
