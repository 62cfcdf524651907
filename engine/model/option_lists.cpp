#include "engine/model/option_lists.h"

#include <algorithm>

#include "engine/boot/boot_names.h"
#include "engine/boot/legacy_devices.h"
#include "engine/ifr/accessors.h"
#include "engine/ifr/walker.h"
#include "engine/model/conditions.h"
#include "engine/model/control_copies.h"
#include "engine/startup/engine_state.h"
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

// Writes the 16-bit options that replace those of a question.
class OptionWriter {
 public:
  void Add(uint16_t token, uint16_t value, bool is_default = false) {
    constexpr auto kType = static_cast<uint8_t>(ifr::Type::Uint16);
    constexpr uint8_t kLength = ifr::option::kValue + sizeof(value);
    opcodes_.insert(opcodes_.end(), {static_cast<uint8_t>(Op::OneOfOption), kLength});
    AppendValue(opcodes_, token);
    // The low bits of the flags repeat the type.
    opcodes_.push_back(is_default ? kType | ifr::option::kDefault : kType);
    opcodes_.push_back(kType);
    AppendValue(opcodes_, value);
  }

  void Finish(ControlRecord& copy) const { ReplaceQuestionScope(copy, opcodes_); }

  void FinishOrder(ControlRecord& copy, const LoadOptionList& list) {
    Add(InternString(copy.handle, EngineString(StringId::Disabled)), list.disabled_marker);
    Finish(copy);
    copy.help_token = GetHelpToken(copy.opcode);
  }

 private:
  Bytes opcodes_;
};

void BuildOrderOptions(ControlRecord& copy, uint16_t default_position, const LoadOptionList& list,
                       uint16_t (*token_of)(efi::HiiHandle, size_t)) {
  OptionWriter writer;
  for (size_t i = 0; i < list.options.size(); ++i) {
    if (LoadOptions().hide_hidden_boot_options && list.options[i].IsHidden()) continue;
    writer.Add(token_of(copy.handle, i), list.options[i].number, i == default_position);
  }
  writer.FinishOrder(copy, list);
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

void BuildBootOrderOptions(ControlRecord& copy, uint16_t default_position) {
  BuildOrderOptions(copy, default_position, LoadOptions().boot, GetBootOptionToken);
}

void BuildDriverOrderOptions(ControlRecord& copy, uint16_t default_position) {
  BuildOrderOptions(copy, default_position, LoadOptions().driver, GetDriverOptionToken);
}

void BuildLegacyOrderOptions(ControlRecord& copy, uint16_t default_position) {
  OptionWriter writer;
  if (const BootOption* group = CurrentLegacyGroup()) {
    if (copy.opcode.Is(Op::OneOf))
      copy.value_offset += group->legacy_group_offset + LegacyGroup::kHeaderSize;
    for (size_t i = 0; i < group->legacy_devices.size(); ++i) {
      const LegacyDevice& device = group->legacy_devices[i];
      writer.Add(InternString(copy.handle, device.name), device.bbs_index, i == default_position);
    }
  }
  writer.FinishOrder(copy, LoadOptions().boot);
}

uint16_t GetBootOptionToken(efi::HiiHandle package, size_t position) {
  const auto& options = LoadOptions().boot.options;
  if (position >= options.size()) return kNoToken;
  return InternString(package, GetBootOptionName(options[position]));
}

uint16_t GetDriverOptionToken(efi::HiiHandle package, size_t position) {
  const auto& options = LoadOptions().driver.options;
  if (position >= options.size()) return kNoToken;
  return InternString(package, options[position].description);
}
