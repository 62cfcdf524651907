#include "engine/values/order_save.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/base/value_cache.h"
#include "engine/boot/bbs_table.h"
#include "engine/boot/legacy_devices.h"
#include "engine/boot/option_deletion.h"
#include "engine/values/first_failure.h"
#include "platform/base/debug.h"
#include "platform/base/events.h"
#include "platform/base/variables.h"

namespace {

using Order = std::vector<uint16_t>;

bool Contains(const Order& order, uint16_t number) {
  return std::ranges::find(order, number) != order.end();
}

// Empty data deletes the variable.
Status CommitNvram(std::u16string_view name, const Guid& vendor, uint32_t attributes,
                   ByteView data) {
  const Status status =
      data.empty() ? DeleteVariable(name, vendor) : WriteVariable(name, vendor, attributes, data);
  if (status == Status::WriteProtected &&
      SameBytes(ReadVariableCopy(name, vendor).value_or(Bytes()), data))
    return Status::Success;
  if (IsError(status)) DebugPrint("Cannot save \"%s\": %r\n", name, status);
  return status;
}

// Names every option once. The disabled ones take the places of the markers.
Order CompleteOrder(const Order& cached, LoadOptionList& list) {
  Order order;
  const auto add = [&](uint16_t number) {
    if (list.Find(number) && !Contains(order, number)) order.push_back(number);
  };
  for (const uint16_t number : cached) {
    add(number);
    if (number != list.disabled_marker) continue;
    const auto disabled = std::ranges::find_if(list.options, [&](const BootOption& option) {
      return !option.IsHidden() && !Contains(cached, option.number) &&
             !Contains(order, option.number);
    });
    if (disabled != list.options.end()) add(disabled->number);
  }
  for (const BootOption& option : list.options) add(option.number);
  return order;
}

Status SaveActiveBit(BootOption& option, const std::u16string& name, bool active) {
  uint32_t attributes = option.attributes;
  if (!option.IsHidden())
    attributes = active ? attributes | BootOption::kActive : attributes & ~BootOption::kActive;
  auto variable = ReadVariableCopy(name, efi::kGlobalVariableGuid);
  if (!variable || !StoreAt(*variable, 0, attributes)) return Status::Success;
  const Status status =
      CommitNvram(name, efi::kGlobalVariableGuid, efi::kVariableNvBsRt, *variable);
  if (!IsError(status)) option.attributes = attributes;
  return status;
}

struct OrderKind {
  uint32_t index;
  std::u16string_view name;
  std::u16string (*option_name)(uint16_t);
  Status (*commit_deletions)();
};

Status SaveOrder(const OrderKind& kind, LoadOptionList& list) {
  const Order cached = ParseOptionOrder(CopyCacheEntry(kind.index));
  if (!LoadOptions().discovery_complete || (cached.empty() && !list.options.empty()))
    return Status::Success;

  FirstFailure failure;
  for (BootOption& option : list.options)
    failure.Note(
        SaveActiveBit(option, kind.option_name(option.number), Contains(cached, option.number)));

  const Bytes order = OptionOrderBytes(CompleteOrder(cached, list));
  if (kind.index == VariableIndex::BootOrder &&
      ReadVariableCopy(kind.name, efi::kGlobalVariableGuid).value_or(Bytes()) != order)
    SignalNamedEvent(kBootOrderChangedEvent);
  const Status status =
      CommitNvram(kind.name, efi::kGlobalVariableGuid, efi::kVariableNvBsRt, order);
  failure.Note(IsError(status) ? status : kind.commit_deletions());
  return failure.Result();
}

struct LegacyImages {
  Bytes cached;            // With the markers.
  Bytes stored;            // With the disabled devices in their place.
  Bytes disabled_devices;  // Their device paths.
  std::vector<std::pair<BootOption*, size_t>> group_offsets;
};

std::optional<DevicePath> LegacyDevicePath(const LegacyDevice& device) {
  const auto table = BbsTable::Get();
  if (!table || device.bbs_index >= table->Entries().size()) return std::nullopt;
  return DevicePath::OfHandle(table->Device(device.bbs_index).handle);
}

// Setup has rows only for the option's devices that are there; the entries of the others follow
// them as they were stored, and go back to their places.
void AppendGroup(LegacyImages& images, BootOption& option, LegacyGroup group, ByteView stored) {
  images.group_offsets.emplace_back(&option, images.cached.size());
  AppendLegacyGroup(images.cached, group);
  for (const LegacyDevice& device : option.legacy_devices) {
    const auto slot = std::ranges::find(group.entries, LoadOptions().boot.disabled_marker);
    if (Contains(group.entries, device.bbs_index) || slot == group.entries.end()) continue;
    *slot = LegacyGroup::kDisabled | device.bbs_index;
    if (const auto path = LegacyDevicePath(device))
      AppendBytes(images.disabled_devices, path->View());
  }
  const auto table = BbsTable::Get();
  const auto as_stored = ReadLegacyGroup(stored, option.stored_group_offset);
  if (table && as_stored) group = RestoreGonePlaces(std::move(group), *as_stored, *table);
  AppendLegacyGroup(images.stored, group);
}

// The cached groups in the stored boot order. Nothing unless every one of them has found its place.
std::optional<LegacyImages> RebuildLegacyImages(ByteView cached, ByteView stored) {
  LegacyImages images;
  const auto order = ReadVariableCopy(u"BootOrder", efi::kGlobalVariableGuid).value_or(Bytes());
  for (const uint16_t number : ParseOptionOrder(order)) {
    BootOption* option = FindBootOption(number);
    if (!option) break;
    if (!option->IsLegacy() || !option->has_legacy_group) continue;
    auto group = ReadLegacyGroup(cached, option->legacy_group_offset);
    if (!group) break;
    AppendGroup(images, *option, std::move(*group), stored);
  }
  if (images.cached.size() != cached.size()) return std::nullopt;
  return images;
}

// A device that has gone for now keeps its disabled mark in its group, and so its path stays listed
// for the boot that finds it again.
void KeepDisabledPathsOfGoneDevices(Bytes& list) {
  const auto table = BbsTable::Get();
  if (!table) return;
  for (const DevicePath& path : ReadDisabledDevicePaths()) {
    if (!table->HasDeviceAt(path)) AppendBytes(list, path.View());
  }
}

// Whether setup's copy holds what is stored, so that nothing is lost when it is not written.
bool HoldsStoredDevices(ByteView cached, const std::optional<Bytes>& stored) {
  if (!stored) return false;
  Bytes marked = *stored;
  MarkDisabledEntries(VariableIndex::LegacyDevOrder, marked);
  return SameBytes(marked, cached);
}

}  // namespace

Status SaveBootOrder() {
  return SaveOrder(
      {VariableIndex::BootOrder, u"BootOrder", BootOptionVariableName, CommitBootOptionDeletions},
      LoadOptions().boot);
}

Status SaveDriverOrder() {
  return SaveOrder({VariableIndex::DriverOrder, u"DriverOrder", DriverOptionVariableName,
                    CommitDriverOptionDeletions},
                   LoadOptions().driver);
}

Status SaveLegacyDevOrder() {
  ValueCacheEntry* entry = FindCacheEntry(Values().current, VariableIndex::LegacyDevOrder);
  if (!LoadOptions().discovery_complete || !entry || entry->empty()) return Status::Success;
  uint32_t attributes = 0;
  const auto stored = ReadVariableCopy(kLegacyDevOrderName, kLegacyDevOrderGuid, &attributes);
  auto images = RebuildLegacyImages(*entry, stored.value_or(Bytes()));
  if (!images) {
    DebugPrint("LegacyDevOrder does not match the legacy boot options and stays as it is\n");
    return HoldsStoredDevices(*entry, stored) ? Status::Success : Status::NotFound;
  }

  if (stored && *stored != images->stored) SignalNamedEvent(kBootOrderChangedEvent);
  const Status status = CommitNvram(kLegacyDevOrderName, kLegacyDevOrderGuid,
                                    stored ? attributes : efi::kVariableNvBsRt, images->stored);
  if (IsError(status)) return status;

  *entry = std::move(images->cached);
  for (const auto& [option, offset] : images->group_offsets)
    option->legacy_group_offset = option->stored_group_offset = offset;
  KeepDisabledPathsOfGoneDevices(images->disabled_devices);
  return CommitNvram(kDisabledDevsName, kBootManagerGuid, efi::kVariableNvBs,
                     images->disabled_devices);
}
