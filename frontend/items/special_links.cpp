#include "frontend/items/special_links.h"

#include <algorithm>

#include "engine/base/model.h"
#include "engine/base/value_cache.h"
#include "engine/boot/boot_names.h"
#include "engine/health/driver_health.h"
#include "engine/model/control_copies.h"
#include "engine/security/hdd_security.h"
#include "engine/strings/hii_strings.h"
#include "engine/strings/string_tokens.h"
#include "frontend/items/page_lookup.h"
#include "frontend/items/special_controls.h"
#include "platform/protocols/form_table.h"

namespace {

struct LegacyGroupName {
  uint16_t device_type;
  StringId name;
};

constexpr uint16_t kHardDriveType = 2;
constexpr LegacyGroupName kLegacyGroupNames[] = {
    {1, StringId::FloppyPriorities},  {kHardDriveType, StringId::HardDrivePriorities},
    {3, StringId::OpticalPriorities}, {4, StringId::PcmciaPriorities},
    {5, StringId::UsbPriorities},     {6, StringId::NetworkPriorities},
    {0x80, StringId::BevPriorities},
};

bool SetPrompt(ControlRecord& copy, const std::optional<std::u16string>& text) {
  if (text) SetControlPrompt(copy, InternString(copy.handle, *text));
  return text.has_value();
}

void SetHelp(ControlRecord& copy, const std::optional<std::u16string>& text) {
  SetControlHelp(copy, text ? InternString(copy.handle, *text) : kNoToken);
}

uint16_t LegacyDeviceType(const BootOption& option) {
  const auto node = option.device_path.Leading(efi::NodeKind::Bbs);
  return node ? LoadAt<uint16_t>(node->data, 0).value_or(0) : 0;
}

std::optional<std::u16string> LegacyGroupTitle(uint16_t group) {
  for (const BootOption& option : LoadOptions().boot.options) {
    if (!option.IsLegacy() || group-- != 0) continue;
    if (option.IsHidden() && LoadOptions().hide_hidden_boot_options) return std::nullopt;
    const uint16_t type = LegacyDeviceType(option);
    if (type == kHardDriveType && option.description == u"USB") {
      return EngineString(StringId::UsbPriorities);
    }
    const auto known = std::ranges::find(kLegacyGroupNames, type, &LegacyGroupName::device_type);
    return EngineString(known != std::end(kLegacyGroupNames) ? known->name
                                                             : StringId::UnknownPriorities);
  }
  return std::nullopt;
}

bool FillFormTableLink(ControlRecord& copy, uint16_t element) {
  const auto entry = LoadAt<FormTableEntry>(CopyCacheEntry(VariableIndex::FormTable),
                                            sizeof(uint16_t) + element * sizeof(FormTableEntry));
  if (!entry) return false;
  copy.handle = entry->handle;
  SetControlPrompt(copy, entry->prompt);
  SetControlHelp(copy, entry->help);
  return true;
}

bool FillDriveLink(ControlRecord& copy, uint16_t drive) {
  const uint16_t name = UpdateIdeSecDevVariable(drive);
  if (name == 0) return false;
  const FormFill fill;
  SelectSecuredDrive(drive);
  return SetPrompt(copy, GetHiiString(kEnginePackage, name));
}

bool FillFormSetLink(ControlRecord& copy, uint16_t element) {
  for (PageRecord& page : Model().pages) {
    if (!page.handle || !page.Has(PageRecord::kAttached) || element-- != 0) continue;
    page.parent_page = copy.page_number;
    copy.dest_page = page.page_number;
    const std::optional<FormSetTitle> form_set = GetFormSetTitle(page.handle);
    SetHelp(copy, form_set ? GetHiiString(page.handle, form_set->help_token) : std::nullopt);
    return SetPrompt(copy, PageTitle(page));
  }
  return false;
}

}  // namespace

bool FillSpecialLinkTexts(ControlRecord& copy, SpecialId id, uint16_t element) {
  switch (id) {
    case SpecialId::BootOption:
      return SetPrompt(copy, GetBootMenuItemName(element, BootMenuOrder::Discovery));
    case SpecialId::FormTable:
      return FillFormTableLink(copy, element);
    case SpecialId::LegacyGroup:
      return SetPrompt(copy, LegacyGroupTitle(element));
    case SpecialId::DriveSecurity:
      return FillDriveLink(copy, element);
    case SpecialId::DynamicPage:
      return FillFormSetLink(copy, element);
    case SpecialId::DriverHealth:
      return SetPrompt(copy, GetDriverHealthEntryText(element));
    case SpecialId::ControllerHealth:
      return SetPrompt(copy, GetControllerHealthText(element));
    default:
      return true;
  }
}
