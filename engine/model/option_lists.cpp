#include "engine/model/option_lists.h"

#include <algorithm>

#include "engine/base/engine_state.h"
#include "engine/ifr/accessors.h"
#include "engine/ifr/walker.h"
#include "engine/model/conditions.h"
#include "engine/model/control_copies.h"
#include "engine/model/option_writer.h"
#include "engine/strings/hii_strings.h"
#include "engine/strings/languages.h"
#include "engine/strings/string_tokens.h"

using ifr::Op;

namespace {

bool IsOptionSuppressed(const ControlRecord& control, const ConditionChain& conditions) {
  const auto outermost = std::ranges::find(conditions, Op::SuppressIf, &IfrOpcode::Code);
  return EvaluateOptionCondition(control, {outermost, conditions.end()}) ==
         ConditionResult::Suppressed;
}

std::vector<IfrOpcode> CollectOneOfOptions(const ControlRecord& control) {
  std::vector<IfrOpcode> options;
  for (IfrWalker walk(control.opcode); walk; walk.Advance()) {
    const IfrOpcode opcode = *walk;
    if (opcode.Is(Op::OneOfOption) &&
        ifr::Type{opcode.U8(ifr::option::kType)} != ifr::Type::Buffer &&
        !IsOptionSuppressed(control, walk.Conditions()))
      options.push_back(opcode);
  }
  return options;
}

}  // namespace

QuestionOptions GetOptionList(const ControlRecord& control) {
  if (control.opcode.Is(Op::Checkbox)) {
    return {Engine().engine_hii_handle,
            {{Token(StringId::Disabled), 0}, {Token(StringId::Enabled), 1}}};
  }
  QuestionOptions list{control.handle, {}};
  for (const IfrOpcode option : CollectOneOfOptions(control))
    list.options.push_back({option.U16(ifr::option::kToken), GetOptionValue(option)});
  return list;
}

size_t GetOptionValueWidth(const ControlRecord& control) {
  const auto options = CollectOneOfOptions(control);
  return options.empty() ? 1 : GetOptionWidth(options.front());
}

void BuildLanguageOptions(ControlRecord& copy) {
  OptionWriter writer;
  for (size_t i = 0; i < Languages().size(); ++i) writer.Add(LanguageNameToken(Languages()[i]), i);
  writer.Finish(copy);

  const efi::HiiHandle engine = Engine().engine_hii_handle;
  const auto moved = [&](uint16_t token) {
    return InternString(engine, GetHiiString(copy.handle, token).value_or(u""));
  };
  SetControlPrompt(copy, moved(GetPromptToken(copy.opcode)));
  SetControlHelp(copy, moved(GetHelpToken(copy.opcode)));
  copy.handle = engine;
}
