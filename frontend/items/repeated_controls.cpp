#include "frontend/items/repeated_controls.h"

#include <algorithm>

#include "engine/base/model.h"
#include "engine/base/value_cache.h"
#include "engine/boot/boot_names.h"
#include "engine/boot/legacy_devices.h"
#include "engine/boot/order_options.h"
#include "engine/model/callbacks.h"
#include "engine/model/control_copies.h"
#include "engine/model/option_lists.h"
#include "engine/model/special_controls.h"
#include "engine/strings/hii_strings.h"
#include "engine/strings/languages.h"
#include "engine/strings/string_tokens.h"
#include "frontend/items/item_content.h"
#include "frontend/items/special_links.h"
#include "platform/base/format.h"

namespace {

constexpr std::u16string_view kLanguageCodesName = u"PlatformLangCodes";
constexpr std::u16string_view kNumberPlaceholder = u"%d";

// Questions on these variables add and delete options, hidden ones too.
constexpr uint32_t kOptionEditingVariables[] = {
    VariableIndex::DeleteBootOption, VariableIndex::AddBootOption, VariableIndex::AddDriverOption,
    VariableIndex::DeleteDriverOption};

uint16_t CountElements(uint32_t counter) {
  const VariableRecord* variable = GetVariableRecord(counter);
  if (variable && variable->name == kLanguageCodesName) return 1;
  if (counter == VariableIndex::FormTable) RefreshCacheEntry(counter);
  const uint64_t count = GetQuestionNumber(counter, 0, sizeof(uint16_t)).value_or(0);
  // The parameters from kNotSpecial on have meanings of their own.
  return static_cast<uint16_t>(std::min<uint64_t>(count, kNotSpecial));
}

bool CountsBootOptions(uint32_t counter) {
  return counter == VariableIndex::BootOptionCount || counter == VariableIndex::BootMenuItemCount;
}

bool IsHiddenElement(const ControlRecord& control, uint32_t counter, uint16_t element) {
  if (!LoadOptions().hide_hidden_boot_options) return false;
  if (std::ranges::count(kOptionEditingVariables, control.variable_index)) return false;
  if (counter == VariableIndex::BootMenuItemCount) {
    const auto item = FindBootMenuItem(element, BootMenuOrder::Discovery);
    return item && item->option->IsHidden();
  }
  if (counter != VariableIndex::BootOptionCount && counter != VariableIndex::DriverOptionCount) {
    return false;
  }
  const LoadOptionList& list =
      CountsBootOptions(counter) ? LoadOptions().boot : LoadOptions().driver;
  return element < list.options.size() && list.options[element].IsHidden();
}

bool IsDisabledElement(const ControlRecord& control, uint32_t counter, uint16_t element) {
  return CountsBootOptions(counter) && control.type != ControlType::OneOf &&
         IsBootMenuItemDisabled(element, BootMenuOrder::Discovery, BootValues::Setup);
}

// The prompt is another driver's text, and so never a format.
void NumberPrompt(ControlRecord& copy, uint16_t number) {
  std::u16string prompt = QuestionPromptText(copy);
  const size_t place = prompt.find(kNumberPlaceholder);
  if (place != prompt.npos) {
    prompt.replace(place, kNumberPlaceholder.size(), Format(u"%d", number));
  } else if (prompt.empty()) {
    prompt = u" ";
  } else {
    return;
  }
  SetControlPrompt(copy, InternString(copy.handle, prompt));
}

// Returns false when the order has no such slot.
bool FillOptions(ControlRecord& copy, SpecialId id, uint16_t slot) {
  copy.value_offset = slot * sizeof(uint16_t);
  if (id == SpecialId::BootOption && copy.variable_index == VariableIndex::BootOrder) {
    if (slot >= LoadOptions().boot.options.size()) return false;
    BuildBootOrderOptions(copy, slot);
  } else if (id == SpecialId::DriverOption && copy.variable_index == VariableIndex::DriverOrder) {
    if (slot >= LoadOptions().driver.options.size()) return false;
    BuildDriverOrderOptions(copy, slot);
  } else if (id == SpecialId::LegacyGroup) {
    const BootOption* group = CurrentLegacyGroup();
    if (!group || slot >= group->legacy_devices.size()) return false;
    BuildLegacyOrderOptions(copy, slot);
  } else if (id == SpecialId::Language && !Languages().empty()) {
    BuildLanguageOptions(copy);
  }
  return true;
}

std::optional<ControlRecord> CopyForElement(const ControlRecord& control, SpecialId id,
                                            uint16_t element, uint16_t hidden_before) {
  if (control.type == ControlType::OneOf) {
    const uint16_t slot = element - hidden_before;
    ControlRecord copy = CopyControlForElement(control, slot);
    NumberPrompt(copy, slot + 1);
    if (!FillOptions(copy, id, slot)) return std::nullopt;
    return copy;
  }
  ControlRecord copy = CopyControlForElement(control, element);
  if (copy.type == ControlType::Ref && !FillSpecialLinkTexts(copy, id, element))
    return std::nullopt;
  return copy;
}

}  // namespace

std::vector<ControlRecord> ExpandRepeatedControl(const ControlRecord& control) {
  const std::optional<SpecialCondition> special = FindSpecialVariable(control);
  if (!special || !control.opcode) return {};
  const SpecialVariableRecord& record = *special->record;
  if (record.Has(SpecialVariableRecord::kCallbackFirst)) {
    CallQuestionCallback(control.handle, kNotSpecial, static_cast<uint64_t>(record.id));
  }
  if (record.id == SpecialId::DynamicPage) Model().attach_parent_page = control.page_number;

  std::vector<ControlRecord> copies;
  const uint32_t counter = special->variable_index;
  const uint16_t count = CountElements(counter);
  uint16_t hidden = 0;
  for (uint16_t element = 0; element < count; ++element) {
    if (IsDisabledElement(control, counter, element)) continue;
    if (IsHiddenElement(control, counter, element)) {
      ++hidden;
    } else if (auto copy = CopyForElement(control, record.id, element, hidden)) {
      copies.push_back(std::move(*copy));
    }
  }
  Values().value_changed = false;
  return copies;
}
