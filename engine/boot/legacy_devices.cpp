#include "engine/boot/legacy_devices.h"

#include <algorithm>

#include "engine/base/value_cache.h"
#include "engine/base/variable_index.h"
#include "engine/boot/bbs_table.h"
#include "engine/strings/hii_strings.h"
#include "platform/base/debug.h"
#include "platform/base/events.h"
#include "platform/base/variables.h"

namespace {

using Groups = std::vector<LegacyGroup>;

Bytes ReadStoredImage(uint32_t* attributes = nullptr) {
  return ReadVariableCopy(kLegacyDevOrderName, kLegacyDevOrderGuid, attributes).value_or(Bytes());
}

// Nothing when a group is corrupt. A group keeps the entries of the devices that have gone for
// now: setup has no row for them, but they stay in the group with their marks until they are back.
std::optional<Groups> ParseGroups(ByteView image) {
  auto groups = ParseLegacyGroups(image);
  if (!groups) DebugPrint("LegacyDevOrder is malformed and is ignored\n");
  return groups;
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

// A group none of whose devices is there now. Its option keeps it, and so its place in the boot
// order, until the devices come back.
std::optional<LegacyGroup> TakeGoneGroup(const BootOption& option, Groups& groups,
                                         const BbsTable& table) {
  return TakeGroup(groups, [&](const LegacyGroup& candidate) {
    return candidate.device_type == DeviceType(option) && !FirstPresentEntry(candidate, table);
  });
}

// Moves the option's group from `groups` to the end of `image`. False when the option has none.
bool AssignGroup(BootOption& option, Groups& groups, const BbsTable& table, Bytes& image) {
  option.legacy_devices.clear();
  option.has_legacy_group = false;
  auto group = TakeGroup(groups, [&](const LegacyGroup& candidate) {
    return LegacyOptionMatchesDevice(option, candidate, table);
  });
  if (group) {
    RefreshDisabledEntries(*group, table);
    for (const uint16_t entry : group->entries) {
      if (table.Has(entry))
        option.legacy_devices.push_back({LegacyGroup::BbsIndex(entry), table.DeviceName(entry)});
    }
  } else {
    group = TakeGoneGroup(option, groups, table);
  }
  if (!group) return false;
  option.has_legacy_group = true;
  option.legacy_group_offset = option.stored_group_offset = image.size();
  AppendLegacyGroup(image, *group);
  return true;
}

Status PublishGroupCount(size_t count) {
  PublishCount(u"LegacyDev", kLegacyDevOrderGuid, count);
  return PublishCount(u"LegacyGroup", kLegacyDevOrderGuid, 0);
}

void ArrangeGroups(Groups groups, std::span<const uint16_t> order, const BbsTable& table,
                   Bytes& image) {
  image.clear();
  for (const uint16_t number : order) {
    BootOption& option = *FindBootOption(number);
    if (!option.has_legacy_group) continue;
    auto group = option.legacy_devices.empty()
                     ? TakeGoneGroup(option, groups, table)
                     : TakeGroup(groups, [&option](const LegacyGroup& candidate) {
                         return candidate.device_type == DeviceType(option) &&
                                std::ranges::count(candidate.entries,
                                                   option.legacy_devices.front().bbs_index);
                       });
    if (!group) continue;
    option.legacy_group_offset = image.size();
    AppendLegacyGroup(image, *group);
  }
  for (const LegacyGroup& unclaimed : groups) AppendLegacyGroup(image, unclaimed);
}

}  // namespace

Status BuildLegacyGroups() {
  const auto table = BbsTable::Get();
  if (!table) return Status::NotFound;
  uint32_t attributes = efi::kVariableNvBsRt;
  const Bytes stored = ReadStoredImage(&attributes);
  const std::vector<uint16_t> stored_order = ReadBootOrder();
  if (stored.empty() || stored_order.empty()) return PublishGroupCount(0);
  auto groups = ParseGroups(stored);
  if (!groups) return Status::VolumeCorrupted;

  Bytes image;
  std::vector<uint16_t> order;
  // Setup links to each legacy option's group, also to one whose devices have gone.
  size_t taken = 0;
  for (const uint16_t number : stored_order) {
    BootOption* option = FindBootOption(number);
    if (!option) continue;
    if (option->IsLegacy()) {
      if (!AssignGroup(*option, *groups, *table, image)) continue;
      ++taken;
    }
    order.push_back(number);
  }
  WriteVariable(kLegacyDevOrderName, kLegacyDevOrderGuid, attributes, image);
  WriteBootOrder(order);
  return PublishGroupCount(taken);
}

Status ArrangeLegacyGroupsByBootOrder(Bytes& image) {
  const auto table = BbsTable::Get();
  if (!table) return Status::NotFound;
  auto groups = ParseGroups(image);
  if (!groups) return Status::VolumeCorrupted;
  const std::vector<uint16_t> order = ReadBootOrder();
  if (std::ranges::all_of(order, FindBootOption))
    ArrangeGroups(std::move(*groups), order, *table, image);
  return image == ReadStoredImage() ? Status::Success : SignalNamedEvent(kBootOrderChangedEvent);
}

std::optional<Bytes> ArrangeDefaultLegacyOrder(ByteView defaults) {
  const auto table = BbsTable::Get();
  const Bytes stored = ReadStoredImage();
  if (!table || stored.empty() || stored.size() != defaults.size()) return std::nullopt;
  const auto stored_groups = ParseGroups(stored);
  auto default_groups = ParseGroups(defaults);
  if (!stored_groups || !default_groups) return std::nullopt;

  Bytes image;
  for (const LegacyGroup& wanted : *stored_groups) {
    const auto group = TakeGroup(*default_groups, [&](const LegacyGroup& candidate) {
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

std::optional<LegacyGroup> CachedLegacyGroup(const BootOption& option) {
  return ReadLegacyGroup(ReadVariableCached(VariableIndex::LegacyDevOrder),
                         option.legacy_group_offset);
}

std::optional<LegacyGroup> StoredLegacyGroup(const BootOption& option) {
  return ReadLegacyGroup(ReadStoredImage(), option.stored_group_offset);
}

std::u16string GetLegacyOptionName(const BootOption& option) {
  const auto group = CachedLegacyGroup(option);
  if (option.legacy_devices.empty() || !group || group->entries.empty()) return option.description;
  const uint16_t first = group->entries.front();
  if (LegacyGroup::IsDisabled(first)) return EngineString(StringId::DisabledInBbsOrder);
  const auto device = std::ranges::find(option.legacy_devices, first, &LegacyDevice::bbs_index);
  return device == option.legacy_devices.end() ? option.description : device->name;
}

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

void PlaceLegacyGroupsAsStored() {
  for (BootOption& option : LoadOptions().boot.options)
    option.legacy_group_offset = option.stored_group_offset;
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
