#include "engine/model/conditions.h"

#include <algorithm>

#include "engine/base/engine_state.h"
#include "engine/base/model.h"
#include "engine/base/value_cache.h"
#include "engine/ifr/accessors.h"
#include "engine/model/control_environment.h"
#include "engine/model/messages.h"
#include "engine/strings/hii_strings.h"

using ifr::Op;

namespace {

ConditionResult ResultWhenTrue(IfrOpcode condition) {
  switch (condition.Code()) {
    case Op::GrayOutIf:
      return ConditionResult::GreyedOut;
    case Op::InconsistentIf:
      return ConditionResult::Inconsistent;
    case Op::NoSubmitIf:
      return ConditionResult::NoSubmit;
    default:
      return ConditionResult::Suppressed;
  }
}

// A READ computes the question's value from other storage; a WRITE spreads it there.
void RunStorageExpressions(const ControlRecord& control) {
  ControlEnvironment environment(control);
  for (const IfrOpcode opcode : control.opcode.Scope()) {
    if (opcode.Is(Op::Read)) {
      const auto value = EvaluateStorageExpression(opcode.Next(), environment);
      const size_t width = std::min<size_t>(control.value_width, sizeof(uint64_t));
      if (value)
        SetQuestionNumber(control.variable_index, control.value_offset, width, value->number);
    } else if (opcode.Is(Op::Write)) {
      EvaluateStorageExpression(opcode.Next(), environment);
    } else if (opcode.Is(Op::Default) && opcode.Next().Is(Op::Value)) {
      EvaluateStorageExpression(opcode.Next().Next(), environment);
    }
  }
}

ConditionResult ResultOfAccessRule(ControlRecord::Access rule) {
  if (Engine().access_level != AccessLevel::User) return ConditionResult::None;
  if (rule == ControlRecord::Access::GreyedOut) return ConditionResult::GreyedOut;
  if (rule == ControlRecord::Access::Hidden) return ConditionResult::Suppressed;
  return ConditionResult::None;
}

bool ReportFirstCheck(const PageRecord& page, ControlType type, ConditionResult result,
                      StringId title) {
  if (!page.handle) return false;
  for (const ControlRecord& row : page.controls) {
    if (row.type != type || EvaluateControlConditions(row) != result) continue;
    const uint16_t token = row.conditions.back().U16(ifr::kOperand);
    const auto text = token != kNoToken ? GetHiiString(page.handle, token) : std::nullopt;
    ShowNotice(EngineString(title), text.value_or(u""));
    return true;
  }
  return false;
}

}  // namespace

ConditionResult EvaluateAccessRule(const ControlRecord& control) {
  return ResultOfAccessRule(control.AccessRule());
}

ConditionResult EvaluateControlConditions(const ControlRecord& control) {
  if (control.Has(ControlRecord::kStorageExpressions) && control.IsLive())
    RunStorageExpressions(control);
  if (control.AccessRule() != ControlRecord::Access::ByConditions)
    return ResultOfAccessRule(control.AccessRule());
  if (control.package && !control.IsLive()) return ConditionResult::Suppressed;
  return EvaluateOptionCondition(control, control.conditions);
}

// Any suppression wins; otherwise the outermost condition that holds.
ConditionResult EvaluateOptionCondition(const ControlRecord& control,
                                        const ConditionChain& conditions) {
  ConditionResult result = ConditionResult::None;
  if (!control.IsLive()) return result;
  ControlEnvironment environment(control);
  for (const IfrOpcode condition : conditions) {
    const auto value = EvaluateExpression(condition, environment);
    if (!value || !value->IsTrue()) continue;
    const ConditionResult level = ResultWhenTrue(condition);
    if (level == ConditionResult::Suppressed) return level;
    if (result == ConditionResult::None) result = level;
  }
  return result;
}

bool CheckInconsistentIf(const PageRecord& page) {
  return ReportFirstCheck(page, ControlType::InconsistentIf, ConditionResult::Inconsistent,
                          StringId::InconsistencyError);
}

bool CheckNoSubmitIf() {
  return std::ranges::any_of(Model().pages, [](const PageRecord& page) {
    return ReportFirstCheck(page, ControlType::NoSubmitIf, ConditionResult::NoSubmit,
                            StringId::SubmitError);
  });
}

Bytes EvaluateDefaultExpression(const ControlRecord& control) {
  if (!control.IsLive()) return {};
  ControlEnvironment environment(control);
  for (const IfrOpcode opcode : control.opcode.Scope()) {
    if (!opcode.Is(Op::Default) || !opcode.Next().Is(Op::Value)) continue;
    const auto value = EvaluateExpression(opcode.Next(), environment);
    if (!value || (!value->IsScalar() && !value->text)) return {};
    Bytes bytes(control.value_width);
    CopyPadded(bytes, value->text ? ElementBytes(*value->text) : BytesOf(value->number));
    return bytes;
  }
  return {};
}
