#include "engine/boot/order_options.h"

#include "engine/boot/boot_names.h"
#include "engine/boot/boot_options.h"
#include "engine/boot/legacy_devices.h"
#include "engine/ifr/accessors.h"
#include "engine/model/option_writer.h"
#include "engine/strings/hii_strings.h"
#include "engine/strings/string_tokens.h"

using ifr::Op;

namespace {

// An order's list ends in "Disabled", whose value is the list's marker.
void FinishOrder(OptionWriter& writer, ControlRecord& copy, const LoadOptionList& list) {
  writer.Add(InternString(copy.handle, EngineString(StringId::Disabled)), list.disabled_marker);
  writer.Finish(copy);
  copy.help_token = GetHelpToken(copy.opcode);
}

void BuildOrderOptions(ControlRecord& copy, uint16_t default_position, const LoadOptionList& list,
                       uint16_t (*token_of)(efi::HiiHandle, size_t)) {
  OptionWriter writer;
  for (size_t i = 0; i < list.options.size(); ++i) {
    if (LoadOptions().hide_hidden_boot_options && list.options[i].IsHidden()) continue;
    writer.Add(token_of(copy.handle, i), list.options[i].number, i == default_position);
  }
  FinishOrder(writer, copy, list);
}

}  // namespace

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
  FinishOrder(writer, copy, LoadOptions().boot);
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
