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

// Setup has rows only for the option's devices that are there. Their disabled markers become the
// devices that no row lists, and the entries of the devices that have gone go back to where the
// order that setup's copy was made from has them.
LegacyGroup GroupToStore(const BootOption& option, LegacyGroup group) {
  const uint16_t marker = LoadOptions().boot.disabled_marker;
  const auto rows =
      std::span(group.entries).first(std::min(group.entries.size(), option.legacy_devices.size()));
  for (const LegacyDevice& device : option.legacy_devices) {
    const auto slot = std::ranges::find(rows, marker);
    if (std::ranges::count(rows, device.bbs_index) || slot == rows.end()) continue;
    *slot = LegacyGroup::kDisabled | device.bbs_index;
  }
  const auto table = BbsTable::Get();
  const LegacyGroup* shown_from = LoadOptions().legacy_shown.Find(option.number);
  if (table && shown_from) group = RestoreGonePlaces(std::move(group), *shown_from, *table);
  return group;
}

// Setup's groups in the stored boot order. Nothing unless every one of them has found its place.
std::optional<LegacyOrder> OrderToStore(ByteView cached) {
  LegacyOrder order;
  size_t placed = 0;
  for (const uint16_t number : ReadBootOrder()) {
    const BootOption* option = FindBootOption(number);
    if (!option) break;
    if (!option->IsLegacy() || !option->has_legacy_group) continue;
    auto group = ReadLegacyGroup(cached, option->legacy_group_offset);
    if (!group) break;
    placed += LegacyGroup::kHeaderSize + ElementBytes(group->entries).size();
    group->owner = number;
    order.groups.push_back(GroupToStore(*option, std::move(*group)));
  }
  if (placed != cached.size()) return std::nullopt;
  return order;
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
  auto order = OrderToStore(*entry);
  if (!order) {
    DebugPrint("LegacyDevOrder does not match the legacy boot options and stays as it is\n");
    return HoldsStoredDevices(*entry, stored) ? Status::Success : Status::NotFound;
  }

  const Bytes image = order->WriteImage();
  if (stored && *stored != image) SignalNamedEvent(kBootOrderChangedEvent);
  const Status status = CommitNvram(kLegacyDevOrderName, kLegacyDevOrderGuid,
                                    stored ? attributes : efi::kVariableNvBsRt, image);
  if (IsError(status)) return status;

  const Bytes disabled_devices = DisabledDevicePaths(*order);
  *entry = ShowLegacyOrder(std::move(*order));
  return CommitNvram(kDisabledDevsName, kBootManagerGuid, efi::kVariableNvBs, disabled_devices);
}
