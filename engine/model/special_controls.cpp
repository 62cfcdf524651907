#include "engine/model/special_controls.h"

#include <algorithm>

#include "engine/base/model.h"

using ifr::Op;

namespace {

uint32_t TestedVariable(const ControlRecord& control, IfrOpcode test) {
  if (!test || !control.IsLive()) return 0;
  const ControlRecord* question =
      FindQuestion(control.page_number, test.U16(ifr::eq_id_val::kQuestionId));
  return question ? question->variable_index : 0;
}

}  // namespace

IfrOpcode FindValueTest(IfrOpcode condition) {
  if (!condition.Is(Op::SuppressIf) && !condition.Is(Op::GrayOutIf)) return {};
  IfrOpcode test = condition.Next();
  if (test.Is(Op::Not)) test = test.Next();
  return test.Is(Op::EqIdVal) || test.Is(Op::EqIdValList) ? test : IfrOpcode();
}

size_t ComparedValueOffset(IfrOpcode test) {
  return test.Is(Op::EqIdVal) ? ifr::eq_id_val::kValue : ifr::eq_id_val::kList;
}

std::optional<SpecialCondition> FindSpecialVariable(const ControlRecord& control) {
  if (!control.opcode) return std::nullopt;
  const auto& specials = Model().built_in.special_variables;
  for (size_t level = 0; level < control.conditions.size(); ++level) {
    const IfrOpcode test = FindValueTest(control.conditions[level]);
    const uint32_t index = TestedVariable(control, test);
    if (index == 0) continue;
    const auto found =
        std::ranges::find(specials, Model().variables[index].guid, &SpecialVariableRecord::guid);
    if (found != specials.end())
      return SpecialCondition{&*found, index, test.U16(ComparedValueOffset(test)), level};
  }
  return std::nullopt;
}

uint16_t GetSpecialControlParameter(const ControlRecord& control) {
  const auto special = FindSpecialVariable(control);
  return special ? special->parameter : kNotSpecial;
}

uint32_t FindConditionVariableIndex(const ControlRecord& control) {
  if (control.conditions.empty()) return 0;
  return TestedVariable(control, FindValueTest(control.conditions.front()));
}

const SpecialVariableRecord* GetControlVariable(const ControlRecord& control) {
  const auto special = FindSpecialVariable(control);
  return special ? special->record : nullptr;
}
