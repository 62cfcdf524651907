#include "engine/values/order_slots.h"

#include <algorithm>
#include <span>
#include <utility>

#include "engine/base/records.h"
#include "engine/base/value_cache.h"
#include "engine/boot/legacy_devices.h"

namespace {

// The slot of a byte offset among `count` entries that start at `first`.
std::optional<size_t> SlotAt(size_t offset, size_t first, size_t count) {
  if (offset < first || (offset - first) / sizeof(uint16_t) >= count) return std::nullopt;
  return (offset - first) / sizeof(uint16_t);
}

void ChangeSlot(std::span<uint16_t> order, size_t slot, uint16_t value, uint16_t marker) {
  const auto chosen = order.begin() + slot;
  const auto listed = std::ranges::find(order, value);
  if (*chosen == value) return;
  if (value == marker) {
    *chosen = marker;
    std::rotate(chosen, chosen + 1, order.end());
  } else if (*chosen != marker) {
    if (listed != order.end()) *listed = *chosen;
    *chosen = value;
  } else if (listed != order.end()) {
    // An enabled entry that is put into a disabled slot becomes the last enabled one.
    std::rotate(listed, listed + 1, std::find(listed, order.end(), marker));
  } else {
    *std::ranges::find(order, marker) = value;
  }
}

std::optional<Bytes> SetOrderSlot(uint32_t index, LoadOptionList& list, size_t offset,
                                  uint16_t value) {
  const auto slot = SlotAt(offset, 0, list.options.size());
  if (!slot) return std::nullopt;
  std::vector<uint16_t> order = ParseOptionOrder(CopyCacheEntry(index));
  order.resize(std::max(order.size(), list.options.size()), list.disabled_marker);

  // Options that setup does not show stay behind all the others.
  const auto is_unshown = [&](uint16_t number) {
    const BootOption* option = list.Find(number);
    return LoadOptions().hide_hidden_boot_options && option && option->IsHidden();
  };
  size_t shown = order.size();
  while (shown > *slot + 1 && is_unshown(order[shown - 1])) --shown;
  ChangeSlot(std::span(order).first(shown), *slot, value, list.disabled_marker);
  return OptionOrderBytes(order);
}

struct LegacySlot {
  LegacyGroup group;
  size_t slot;
};

// Among the rows of the group: the devices that are there. Those that have gone follow them.
std::optional<LegacySlot> FindLegacySlot(ByteView image, size_t offset) {
  const BootOption* option = CurrentLegacyGroup();
  auto group = option ? ReadLegacyGroup(image, option->legacy_group_offset) : std::nullopt;
  if (!group) return std::nullopt;
  group->entries.resize(std::min(group->entries.size(), option->legacy_devices.size()));
  const auto slot = SlotAt(offset, group->offset + LegacyGroup::kHeaderSize, group->entries.size());
  if (!slot) return std::nullopt;
  return LegacySlot{std::move(*group), *slot};
}

}  // namespace

std::optional<Bytes> SetBootOrderSlot(size_t offset, uint16_t value) {
  return SetOrderSlot(VariableIndex::BootOrder, LoadOptions().boot, offset, value);
}

std::optional<Bytes> SetDriverOrderSlot(size_t offset, uint16_t value) {
  return SetOrderSlot(VariableIndex::DriverOrder, LoadOptions().driver, offset, value);
}

std::optional<Bytes> SetLegacyOrderSlot(size_t offset, uint16_t value) {
  Bytes image = CopyCacheEntry(VariableIndex::LegacyDevOrder);
  auto found = FindLegacySlot(image, offset);
  if (!found) return std::nullopt;
  ChangeSlot(found->group.entries, found->slot, value, LoadOptions().boot.disabled_marker);
  WriteLegacyGroup(image, found->group);
  return image;
}

std::optional<uint16_t> GetAdjacentLegacyOrderValue(const ControlRecord& control,
                                                    bool towards_first) {
  const auto found =
      FindLegacySlot(CopyCacheEntry(VariableIndex::LegacyDevOrder), control.value_offset);
  if (!found) return std::nullopt;
  const auto& entries = found->group.entries;
  const size_t slot = found->slot;
  const uint16_t marker = LoadOptions().boot.disabled_marker;
  if (entries[slot] == marker) return marker;
  if (towards_first) return entries[slot > 0 ? slot - 1 : 0];
  const bool has_next = slot + 1 < entries.size() && entries[slot + 1] != marker;
  return entries[has_next ? slot + 1 : slot];
}
