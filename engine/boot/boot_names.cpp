#include "engine/boot/boot_names.h"

#include <algorithm>

#include "engine/base/value_cache.h"
#include "engine/base/variable_index.h"
#include "engine/boot/legacy_devices.h"

namespace {

size_t ItemCount(const BootOption& option) {
  return option.IsLegacy() ? option.legacy_devices.size() : 1;
}

std::vector<uint16_t> CachedBootOrder() {
  return ParseOptionOrder(ReadVariableCached(VariableIndex::BootOrder));
}

// For setup's order: its enabled options, and behind them the options that it leaves out.
std::vector<uint16_t> OptionNumbers(BootMenuOrder order) {
  const LoadOptionList& list = LoadOptions().boot;
  std::vector<uint16_t> numbers;
  if (order == BootMenuOrder::Setup) {
    numbers = CachedBootOrder();
    if (numbers.empty()) return numbers;
    std::erase(numbers, list.disabled_marker);
  }
  for (const BootOption& option : list.options) {
    if (!std::ranges::count(numbers, option.number)) numbers.push_back(option.number);
  }
  return numbers;
}

}  // namespace

uint16_t CountBootMenuItems() {
  size_t count = 0;
  for (const BootOption& option : LoadOptions().boot.options) count += ItemCount(option);
  return static_cast<uint16_t>(count);
}

std::optional<BootMenuItem> FindBootMenuItem(size_t item, BootMenuOrder order) {
  for (const uint16_t number : OptionNumbers(order)) {
    BootOption* option = FindBootOption(number);
    if (!option) break;
    if (item < ItemCount(*option)) return BootMenuItem{option, item};
    item -= ItemCount(*option);
  }
  return std::nullopt;
}

std::u16string GetBootOptionName(const BootOption& option) {
  return option.IsLegacy() ? GetLegacyOptionName(option) : option.description;
}

std::optional<std::u16string> GetBootMenuItemName(size_t item, BootMenuOrder order) {
  const auto found = FindBootMenuItem(item, order);
  if (!found) return std::nullopt;
  const BootOption& option = *found->option;
  if (LoadOptions().hide_hidden_boot_options && option.IsHidden()) return std::nullopt;
  return option.IsLegacy() ? option.legacy_devices[found->legacy_position].name
                           : option.description;
}

bool IsBootMenuItemDisabled(size_t item, BootMenuOrder order, BootValues values) {
  const auto found = FindBootMenuItem(item, order);
  if (!found) return order == BootMenuOrder::Setup && CachedBootOrder().empty();
  const BootOption& option = *found->option;
  return option.IsLegacy() ? IsLegacyDeviceDisabled(option, found->legacy_position, values)
                           : IsBootOptionDisabled(option, values);
}

bool IsBootOptionDisabled(const BootOption& option, BootValues values) {
  if (values == BootValues::Stored) return !option.IsActive();
  return !std::ranges::count(CachedBootOrder(), option.number);
}

bool IsLegacyDeviceDisabled(const BootOption& option, size_t position, BootValues values) {
  if (IsBootOptionDisabled(option, values) || position >= option.legacy_devices.size()) return true;
  const auto group = CachedLegacyGroup(option);
  if (!group || position >= group->entries.size()) return true;
  if (values == BootValues::Stored) return LegacyGroup::IsDisabled(group->entries[position]);
  return !std::ranges::count(group->entries, option.legacy_devices[position].bbs_index);
}
