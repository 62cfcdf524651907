#include "engine/boot/legacy_devices.h"

#include <algorithm>

#include "engine/base/defaults.h"
#include "engine/base/value_cache.h"
#include "engine/base/variable_index.h"
#include "engine/boot/bbs_table.h"
#include "engine/strings/hii_strings.h"
#include "platform/base/debug.h"
#include "platform/base/events.h"
#include "platform/base/variables.h"

namespace {

using Groups = std::vector<LegacyGroup>;

// The log names a group that is dropped, and the variable that held it.
LegacyOrder ReadLegacyOrder(ByteView image, std::u16string_view name) {
  LegacyOrder order = LegacyOrder::Read(image);
  if (const auto offset = order.malformed_at) {
    DebugPrint(
        "%s: the group of type %d at byte %d is malformed; it and what follows it are "
        "dropped\n",
        name, LoadAt<uint32_t>(image, *offset).value_or(0), *offset);
  }
  return order;
}

Bytes ReadStoredImage(uint32_t* attributes = nullptr) {
  return ReadVariableCopy(kLegacyDevOrderName, kLegacyDevOrderGuid, attributes).value_or(Bytes());
}

std::optional<uint16_t> FirstPresentEntry(const LegacyGroup& group, const BbsTable& table) {
  const auto found =
      std::ranges::find_if(group.entries, [&table](uint16_t entry) { return table.Has(entry); });
  if (found == group.entries.end()) return std::nullopt;
  return *found;
}

// Removes the first group that matches, so that nobody else gets it.
template <typename Matches>
std::optional<LegacyGroup> TakeGroup(Groups& groups, Matches matches) {
  const auto found = std::ranges::find_if(groups, matches);
  if (found == groups.end()) return std::nullopt;
  LegacyGroup group = std::move(*found);
  groups.erase(found);
  return group;
}

uint16_t DeviceType(const BootOption& legacy_option) {
  return legacy_option.device_path.Leading(efi::NodeKind::Bbs)->Field<uint16_t>(0);
}

bool IsOfType(const LegacyGroup& group, efi::BbsDeviceType type) {
  return group.device_type == static_cast<uint32_t>(type);
}

std::optional<DevicePath> FirstDevicePath(const LegacyGroup& group, const BbsTable& table) {
  const auto first = FirstPresentEntry(group, table);
  if (!first) return std::nullopt;
  return DevicePath::OfHandle(table.Device(*first).handle);
}

bool LegacyOptionMatchesDevice(const BootOption& option, const LegacyGroup& group,
                               const BbsTable& table) {
  if (!FirstPresentEntry(group, table) || group.device_type != DeviceType(option)) return false;
  const auto device = FirstDevicePath(group, table);
  if (option.second_path.Empty() || !device || *device == option.second_path) return true;
  return device->Raw()->type == group.device_type;
}

bool IsUsbGroup(const LegacyGroup& group, const BbsTable& table) {
  const auto path = FirstDevicePath(group, table);
  return path && (path->Find(efi::NodeKind::Usb) || path->Find(efi::NodeKind::UsbClass) ||
                  path->Find(efi::NodeKind::UsbWwid));
}

// Puts the entries of the devices that are there first, in their order, and returns how many they
// are; the entries of the devices that have gone follow them in theirs.
size_t ListPresentDevicesFirst(LegacyGroup& group, const BbsTable& table) {
  std::vector<uint16_t> gone;
  std::erase_if(group.entries, [&](uint16_t entry) {
    if (table.Has(entry)) return false;
    gone.push_back(entry);
    return true;
  });
  const size_t present = group.entries.size();
  group.entries.insert(group.entries.end(), gone.begin(), gone.end());
  return present;
}

// Enables the entries whose index now belongs to another device, and puts the disabled devices
// behind the enabled ones. A device that has gone keeps its place and its mark until it is back
// and can be asked.
void RefreshDisabledEntries(LegacyGroup& group, const BbsTable& table) {
  for (uint16_t& entry : group.entries) {
    if (!LegacyGroup::IsDisabled(entry) || !table.Has(entry)) continue;
    if (IsOfType(group, efi::BbsDeviceType::EmbeddedNetwork) || !table.IsDeviceDisabled(entry)) {
      entry = LegacyGroup::BbsIndex(entry);
    }
  }
  LegacyGroup shown = group;
  const size_t present = ListPresentDevicesFirst(shown, table);
  SwapToFront(std::span(shown.entries).first(present),
              [](uint16_t entry) { return !LegacyGroup::IsDisabled(entry); });
  group = RestoreGonePlaces(std::move(shown), group, table);
}

// The option's devices are those of its group that are there, in the group's order.
void ListDevices(BootOption& option, const LegacyGroup& group, const BbsTable& table) {
  option.legacy_devices.clear();
  for (const uint16_t entry : group.entries) {
    if (table.Has(entry))
      option.legacy_devices.push_back({LegacyGroup::BbsIndex(entry), table.DeviceName(entry)});
  }
}

// A group none of whose devices is there now. Its option keeps it, and so its place in the boot
// order, until the devices come back.
std::optional<LegacyGroup> TakeGoneGroup(const BootOption& option, Groups& groups,
                                         const BbsTable& table) {
  return TakeGroup(groups, [&](const LegacyGroup& candidate) {
    return candidate.device_type == DeviceType(option) && !FirstPresentEntry(candidate, table);
  });
}

// Takes the option's group from `groups`. Nothing when it has none.
std::optional<LegacyGroup> AssignGroup(BootOption& option, Groups& groups, const BbsTable& table) {
  option.legacy_devices.clear();
  option.has_legacy_group = false;
  auto group = TakeGroup(groups, [&](const LegacyGroup& candidate) {
    return LegacyOptionMatchesDevice(option, candidate, table);
  });
  if (group) {
    RefreshDisabledEntries(*group, table);
  } else {
    group = TakeGoneGroup(option, groups, table);
  }
  if (!group) return std::nullopt;
  option.has_legacy_group = true;
  group->owner = option.number;
  ListDevices(option, *group, table);
  return group;
}

Status PublishGroupCount(size_t count) {
  PublishCount(u"LegacyDev", kLegacyDevOrderGuid, count);
  return PublishCount(u"LegacyGroup", kLegacyDevOrderGuid, 0);
}

// The legacy options that have a group, in the order's order.
std::vector<const BootOption*> OptionsWithGroups(std::span<const uint16_t> order) {
  std::vector<const BootOption*> options;
  for (const uint16_t number : order) {
    const BootOption* option = FindBootOption(number);
    if (option && option->IsLegacy() && option->has_legacy_group) options.push_back(option);
  }
  return options;
}

LegacyOrder ArrangeGroups(Groups groups, std::span<const uint16_t> order) {
  const std::vector<const BootOption*> options = OptionsWithGroups(order);
  std::vector<std::optional<LegacyGroup>> chosen(options.size());
  const auto take = [&](size_t i, auto matches) {
    if (!chosen[i]) chosen[i] = TakeGroup(groups, matches);
  };
  for (size_t i = 0; i < options.size(); ++i) {
    const BootOption& option = *options[i];
    if (option.legacy_devices.empty()) continue;
    take(i, [&option](const LegacyGroup& candidate) {
      return candidate.device_type == DeviceType(option) &&
             std::ranges::count(candidate.entries, option.legacy_devices.front().bbs_index);
    });
  }
  for (size_t i = 0; i < options.size(); ++i) {
    take(i, [&](const LegacyGroup& candidate) {
      return candidate.device_type == DeviceType(*options[i]);
    });
  }
  LegacyOrder arranged;
  for (size_t i = 0; i < options.size(); ++i) {
    const LegacyGroup* own = LoadOptions().legacy_shown.Find(options[i]->number);
    if (!chosen[i] && own) chosen[i] = *own;
    if (!chosen[i]) continue;
    chosen[i]->owner = options[i]->number;
    arranged.groups.push_back(std::move(*chosen[i]));
  }
  for (LegacyGroup& unclaimed : groups) {
    unclaimed.owner.reset();
    arranged.groups.push_back(std::move(unclaimed));
  }
  return arranged;
}

// Each group gets the legacy option that has its place among those of "BootOrder", when it is of
// the option's type: every step that writes the stored variable puts the groups in that order.
LegacyOrder OwnedByBootOrder(LegacyOrder order) {
  auto next = order.groups.begin();
  for (const BootOption* option : OptionsWithGroups(ReadBootOrder())) {
    if (next == order.groups.end()) break;
    if (order.Find(option->number)) continue;
    if (next->device_type == DeviceType(*option)) next->owner = option->number;
    ++next;
  }
  return order;
}

}  // namespace

Status BuildLegacyGroups() {
  const auto table = BbsTable::Get();
  if (!table) return Status::NotFound;
  uint32_t attributes = efi::kVariableNvBsRt;
  const Bytes stored = ReadStoredImage(&attributes);
  const std::vector<uint16_t> stored_order = ReadBootOrder();
  if (stored.empty() || stored_order.empty()) return PublishGroupCount(0);
  LegacyOrder found = ReadLegacyOrder(stored, kLegacyDevOrderName);

  LegacyOrder taken;
  std::vector<uint16_t> order;
  // Setup links to each legacy option's group, also to one whose devices have gone.
  for (const uint16_t number : stored_order) {
    BootOption* option = FindBootOption(number);
    if (!option) continue;
    if (option->IsLegacy()) {
      auto group = AssignGroup(*option, found.groups, *table);
      if (!group) continue;
      taken.groups.push_back(std::move(*group));
    }
    order.push_back(number);
  }
  const Bytes image = taken.WriteImage();
  for (const LegacyGroup& group : taken.groups)
    FindBootOption(*group.owner)->legacy_group_offset = group.offset;
  WriteVariable(kLegacyDevOrderName, kLegacyDevOrderGuid, attributes, image);
  WriteBootOrder(order);
  return PublishGroupCount(taken.groups.size());
}

Status ArrangeLegacyGroupsByBootOrder(Bytes& image) {
  if (!BbsTable::Get()) return Status::NotFound;
  const std::vector<uint16_t> order = ReadBootOrder();
  if (std::ranges::all_of(order, FindBootOption)) {
    LegacyOrder arranged =
        ArrangeGroups(ReadLegacyOrder(image, kDefaultLegacyOrderName).groups, order);
    image = arranged.WriteImage();
    ShowLegacyOrder(std::move(arranged));
  }
  return image == ReadStoredImage() ? Status::Success : SignalNamedEvent(kBootOrderChangedEvent);
}

std::optional<Bytes> ArrangeDefaultLegacyOrder(ByteView defaults) {
  const auto table = BbsTable::Get();
  const Bytes stored = ReadStoredImage();
  if (!table || stored.empty() || stored.size() != defaults.size()) return std::nullopt;
  const LegacyOrder stored_order = ReadLegacyOrder(stored, kLegacyDevOrderName);
  LegacyOrder default_order = ReadLegacyOrder(defaults, kDefaultLegacyOrderName);

  Bytes image;
  for (const LegacyGroup& wanted : stored_order.groups) {
    const auto group = TakeGroup(default_order.groups, [&](const LegacyGroup& candidate) {
      // USB drives and internal ones are both hard disks, but in groups of their own.
      return candidate.device_type == wanted.device_type &&
             (!IsOfType(wanted, efi::BbsDeviceType::HardDisk) ||
              IsUsbGroup(candidate, *table) == IsUsbGroup(wanted, *table));
    });
    if (group) AppendLegacyGroup(image, *group);
  }
  // Defaults that were made for other devices say nothing about these.
  return image.size() == stored.size() ? image : stored;
}

size_t ShowGroupInSetup(LegacyGroup& group, const BbsTable* table) {
  std::vector<uint16_t> shown;
  std::vector<uint16_t> disabled;
  std::vector<uint16_t> gone;
  for (const uint16_t entry : group.entries) {
    if (table && !table->Has(entry)) {
      gone.push_back(entry);
    } else if (LegacyGroup::IsDisabled(entry)) {
      disabled.push_back(LoadOptions().boot.disabled_marker);
    } else {
      shown.push_back(entry);
    }
  }
  shown.insert(shown.end(), disabled.begin(), disabled.end());
  const size_t present = shown.size();
  shown.insert(shown.end(), gone.begin(), gone.end());
  group.entries = std::move(shown);
  return present;
}

Bytes ShowLegacyOrder(LegacyOrder order) {
  const auto table = BbsTable::Get();
  Bytes image = order.WriteImage();
  for (BootOption& option : LoadOptions().boot.options) {
    if (!option.IsLegacy()) continue;
    const LegacyGroup* group = order.Find(option.number);
    option.has_legacy_group = group != nullptr;
    if (!group) continue;
    option.legacy_group_offset = group->offset;
    if (table) ListDevices(option, *group, *table);
  }
  for (LegacyGroup group : order.groups) {
    ShowGroupInSetup(group, table ? &*table : nullptr);
    WriteLegacyGroup(image, group);
  }
  LoadOptions().legacy_shown = std::move(order);
  return image;
}

void PlaceLegacyGroupsAsStored(Bytes& entry) {
  const Bytes stored = ReadStoredImage();
  if (!BbsTable::Get() || stored.empty()) return;
  entry = ShowLegacyOrder(OwnedByBootOrder(ReadLegacyOrder(stored, kLegacyDevOrderName)));
}

LegacyOrder ReadStoredLegacyOrder() {
  return OwnedByBootOrder(ReadLegacyOrder(ReadStoredImage(), kLegacyDevOrderName));
}

Bytes DisabledDevicePaths(const LegacyOrder& order) {
  const auto table = BbsTable::Get();
  if (!table) return {};
  std::vector<DevicePath> listed;
  const auto list = [&listed](const DevicePath& path) {
    if (!std::ranges::count(listed, path)) listed.push_back(path);
  };
  std::vector<DevicePath> present;
  bool keeps_mark_of_gone_device = false;
  for (const LegacyGroup& group : order.groups) {
    for (const uint16_t entry : group.entries) {
      if (!table->Has(entry)) {
        keeps_mark_of_gone_device = keeps_mark_of_gone_device || LegacyGroup::IsDisabled(entry);
        continue;
      }
      auto path = DevicePath::OfHandle(table->Device(entry).handle);
      if (!path) continue;
      if (LegacyGroup::IsDisabled(entry)) list(*path);
      present.push_back(std::move(*path));
    }
  }
  if (keeps_mark_of_gone_device) {
    for (const DevicePath& path : ReadDisabledDevicePaths()) {
      if (!std::ranges::count(present, path)) list(path);
    }
  }
  Bytes paths;
  for (const DevicePath& path : listed) AppendBytes(paths, path.View());
  return paths;
}

std::optional<LegacyGroup> CachedLegacyGroup(const BootOption& option) {
  return ReadLegacyGroup(ReadVariableCached(VariableIndex::LegacyDevOrder),
                         option.legacy_group_offset);
}

std::optional<LegacyGroup> StoredLegacyGroup(const BootOption& option) {
  const LegacyOrder stored = ReadStoredLegacyOrder();
  const LegacyGroup* group = stored.Find(option.number);
  if (!group) return std::nullopt;
  return *group;
}

bool HasLegacyDeviceToBoot(const BootOption& option) {
  const auto table = BbsTable::Get();
  const auto group = StoredLegacyGroup(option);
  return table && group && std::ranges::any_of(group->entries, [&table](uint16_t entry) {
           return !LegacyGroup::IsDisabled(entry) && table->Has(entry);
         });
}

std::u16string GetLegacyOptionName(const BootOption& option) {
  const auto group = CachedLegacyGroup(option);
  if (option.legacy_devices.empty() || !group || group->entries.empty()) return option.description;
  const uint16_t first = group->entries.front();
  if (LegacyGroup::IsDisabled(first)) return EngineString(StringId::DisabledInBbsOrder);
  const auto device = std::ranges::find(option.legacy_devices, first, &LegacyDevice::bbs_index);
  return device == option.legacy_devices.end() ? option.description : device->name;
}

LegacyGroup RestoreGonePlaces(LegacyGroup shown, const LegacyGroup& stored, const BbsTable& table) {
  LegacyGroup present = shown;
  LegacyGroup stored_present = stored;
  const size_t count = ListPresentDevicesFirst(present, table);
  const size_t stored_count = ListPresentDevicesFirst(stored_present, table);
  const auto gone_of = [](const LegacyGroup& group, size_t present_count) {
    return std::span(group.entries).subspan(present_count);
  };
  if (count != stored_count ||
      !std::ranges::equal(gone_of(present, count), gone_of(stored_present, stored_count)))
    return shown;
  auto next_present = present.entries.begin();
  for (size_t i = 0; i < stored.entries.size(); ++i) {
    const uint16_t entry = stored.entries[i];
    shown.entries[i] = table.Has(entry) ? *next_present++ : entry;
  }
  return shown;
}

void SelectLegacyOption(uint16_t n) {
  LoadOptionState& state = LoadOptions();
  for (const BootOption& option : state.boot.options) {
    if (!option.IsLegacy() || (state.hide_hidden_boot_options && option.IsHidden())) continue;
    if (n-- == 0) {
      state.current_legacy_option = option.number;
      return;
    }
  }
}

BootOption* CurrentLegacyGroup() {
  const auto number = LoadOptions().current_legacy_option;
  return number ? FindBootOption(*number) : nullptr;
}
