#include "engine/boot/boot_options.h"

#include <algorithm>

#include "engine/base/value_cache.h"
#include "engine/base/variable_index.h"
#include "engine/boot/boot_flow.h"
#include "engine/boot/boot_names.h"
#include "engine/boot/drive_names.h"
#include "engine/boot/key_options.h"
#include "engine/boot/legacy_devices.h"
#include "engine/boot/option_formats.h"
#include "platform/base/debug.h"
#include "platform/base/text.h"
#include "platform/base/variables.h"

namespace {

constexpr char16_t kBootOrderName[] = u"BootOrder";
constexpr char16_t kDriverOrderName[] = u"DriverOrder";

std::vector<uint16_t> ReadOrder(std::u16string_view name) {
  return ParseOptionOrder(ReadVariableCopy(name, efi::kGlobalVariableGuid).value_or(Bytes()));
}

Status WriteOrder(std::u16string_view name, std::span<const uint16_t> order) {
  if (order.empty()) return DeleteVariable(name, efi::kGlobalVariableGuid);
  return WriteVariable(name, efi::kGlobalVariableGuid, efi::kVariableNvBsRt, ElementBytes(order));
}

// Adds the global variable to the list if its name is the prefix and a number.
void AddLoadOption(LoadOptionList& list, std::u16string_view prefix, const std::u16string& name) {
  const auto number = ParseOptionNumber(name, prefix);
  if (!number) return;
  // Of several spellings of one name, the standard one counts.
  BootOption* earlier = list.Find(*number);
  if (earlier && name != Format(u"%s%04X", prefix, *number)) return;

  auto option = ParseBootOption(ReadVariableCopy(name, efi::kGlobalVariableGuid).value_or(Bytes()));
  if (!option) {
    DebugPrint("%s is malformed and is ignored\n", name);
    return;
  }
  option->number = *number;
  option->variable_name = name;
  (earlier ? *earlier : list.options.emplace_back()) = std::move(*option);
}

void AddAllOptions() {
  for (const VariableName& variable : ListVariables()) {
    if (variable.vendor != efi::kGlobalVariableGuid) continue;
    AddLoadOption(LoadOptions().boot, u"Boot", variable.name);
    AddLoadOption(LoadOptions().driver, u"Driver", variable.name);
    LoadKeyOption(variable.name);
  }
}

// A platform boot is meant to be quick, and needs only the option that it will start.
void AddFirstBootOption() {
  const auto order = ParseOptionOrder(ReadVariableCached(VariableIndex::BootOrder));
  if (!order.empty()) AddLoadOption(LoadOptions().boot, u"Boot", BootOptionVariableName(order[0]));
}

void AppendDiskSize(BootOption& option) {
  const auto suffix = GetDiskSizeSuffix(option.device_path);
  if (suffix) option.description = WithoutTrailingBlanks(option.description) + *suffix;
}

void ChooseDisabledMarker(LoadOptionList& list) {
  while (list.disabled_marker > 0 && list.Find(list.disabled_marker)) --list.disabled_marker;
}

// The listed active options, then the other active ones, then the inactive ones.
std::vector<uint16_t> RepairOrder(LoadOptionList& list, std::span<const uint16_t> stored) {
  std::vector<uint16_t> order;
  const auto add = [&order](const BootOption* option, bool active) {
    if (option && option->IsActive() == active && !std::ranges::count(order, option->number)) {
      order.push_back(option->number);
    }
  };
  for (const uint16_t number : stored) add(list.Find(number), true);
  for (const BootOption& option : list.options) add(&option, true);
  for (const BootOption& option : list.options) add(&option, false);
  MoveHiddenOptionsLast(list, order);
  return order;
}

// Repairs the stored order. Most boots find nothing to repair, and writing the same bytes again, or
// deleting what is not there, still costs the firmware a search of its store.
void RepairStoredOrder(std::u16string_view name, LoadOptionList& list) {
  const std::optional<Bytes> stored = ReadVariableCopy(name, efi::kGlobalVariableGuid);
  const std::vector<uint16_t> order = RepairOrder(list, ParseOptionOrder(stored.value_or(Bytes())));
  const bool unchanged = stored ? std::ranges::equal(*stored, ElementBytes(order)) : order.empty();
  if (!unchanged) WriteOrder(name, order);
}

}  // namespace

bool BootOption::IsLegacy() const {
  return device_path.Leading(efi::NodeKind::Bbs).has_value();
}

BootOption* LoadOptionList::Find(uint16_t number) {
  const auto found = std::ranges::find(options, number, &BootOption::number);
  return found == options.end() ? nullptr : &*found;
}

LoadOptionState& LoadOptions() {
  static LoadOptionState state;
  return state;
}

BootOption* FindBootOption(uint16_t number) {
  return LoadOptions().boot.Find(number);
}

BootOption* FindDriverOption(uint16_t number) {
  return LoadOptions().driver.Find(number);
}

std::u16string BootOptionVariableName(uint16_t number) {
  const BootOption* option = FindBootOption(number);
  return option && !option->variable_name.empty() ? option->variable_name
                                                  : Format(u"Boot%04X", number);
}

std::u16string DriverOptionVariableName(uint16_t number) {
  const BootOption* option = FindDriverOption(number);
  return option && !option->variable_name.empty() ? option->variable_name
                                                  : Format(u"Driver%04X", number);
}

std::vector<uint16_t> ReadBootOrder() {
  return ReadOrder(kBootOrderName);
}

Status WriteBootOrder(std::span<const uint16_t> order) {
  return WriteOrder(kBootOrderName, order);
}

Status PublishCount(std::u16string_view name, const Guid& vendor, size_t count) {
  return WriteVariable(name, vendor, efi::kVariableBootServiceAccess,
                       BytesOf(static_cast<uint16_t>(count)));
}

Status DiscoverBootOptions() {
  LoadOptionState& state = LoadOptions();
  state.boot = {};
  state.driver = {};
  state.keys.clear();
  state.discovery_complete = ReadBootFlowVariable() != BootFlowCondition::PlatformBoot;
  if (state.discovery_complete) {
    AddAllOptions();
  } else {
    AddFirstBootOption();
  }
  for (BootOption& option : state.boot.options) AppendDiskSize(option);
  ChooseDisabledMarker(state.boot);
  ChooseDisabledMarker(state.driver);
  if (state.discovery_complete) {
    RebuildBootOrder();
    RebuildDriverOrder();
  }
  return Status::Success;
}

void RebuildBootOrder() {
  RepairStoredOrder(kBootOrderName, LoadOptions().boot);
  BuildLegacyGroups();
  RefreshCacheEntry(VariableIndex::BootOrder);
  RefreshCacheEntry(VariableIndex::LegacyDevOrder);
  PublishCount(u"BootManager", kBootManagerGuid, LoadOptions().boot.options.size());
  PublishCount(kBootNowCountName, kBootNowCountGuid, CountBootMenuItems());
}

void RebuildDriverOrder() {
  constexpr Guid kDriverManagerGuid = "C0B4FB05-15E5-4588-9FE9-B3D39C067715"_guid;
  RepairStoredOrder(kDriverOrderName, LoadOptions().driver);
  PublishCount(u"DriverManager", kDriverManagerGuid, LoadOptions().driver.options.size());
  RefreshCacheEntry(VariableIndex::DriverOrder);
}

void MoveHiddenOptionsLast(LoadOptionList& list, std::span<uint16_t> order) {
  if (!LoadOptions().hide_hidden_boot_options) return;
  SwapToFront(order, [&list](uint16_t number) {
    const BootOption* option = list.Find(number);
    return !option || !option->IsHidden();
  });
}
