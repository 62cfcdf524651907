// The conditions and checks of controls, evaluated against the current values.
#pragma once

#include <cstdint>

#include "engine/base/records.h"

enum class ConditionResult : uint8_t {
  None = 0,
  Suppressed = 1,
  GreyedOut = 3,
  Inconsistent = 4,
  NoSubmit = 5,
};

// A condition that cannot be evaluated is false. A control with an access rule ignores its
// conditions. Otherwise one that is no longer live is suppressed.
ConditionResult EvaluateControlConditions(const ControlRecord& control);
// What the control's access rule makes of it at the session's access level: None for a control
// that has no such rule, or at a level that the rule does not restrict.
ConditionResult EvaluateAccessRule(const ControlRecord& control);
// The result of the conditions around one of the control's options.
ConditionResult EvaluateOptionCondition(const ControlRecord& control,
                                        const ConditionChain& conditions);

// Both show the message of the first check that holds, and then return true.
bool CheckInconsistentIf(const PageRecord& page);
bool CheckNoSubmitIf();

// The value of the control's DEFAULT expression, at the question's width; empty when it has none.
Bytes EvaluateDefaultExpression(const ControlRecord& control);
