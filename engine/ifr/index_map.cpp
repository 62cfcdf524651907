#include "engine/ifr/index_map.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace {
constexpr size_t kFirstSize = 16;
constexpr uint64_t kGoldenRatio = 0x9E3779B97F4A7C15;
}  // namespace

size_t IndexMap::SlotFor(uint64_t key) const {
  size_t slot = (key * kGoldenRatio) >> (64 - std::countr_zero(slots_.size()));
  while (slots_[slot].used && slots_[slot].key != key) slot = (slot + 1) & (slots_.size() - 1);
  return slot;
}

void IndexMap::Grow() {
  const size_t size = std::max(kFirstSize, slots_.size() * 2);
  for (const Slot& slot : std::exchange(slots_, std::vector<Slot>(size))) {
    if (slot.used) slots_[SlotFor(slot.key)] = slot;
  }
}

uint32_t IndexMap::Add(uint64_t key, uint32_t index) {
  if (count_ * 2 >= slots_.size()) Grow();
  Slot& slot = slots_[SlotFor(key)];
  if (!slot.used) {
    slot = {key, index, true};
    ++count_;
  }
  return slot.index;
}

std::optional<uint32_t> IndexMap::Find(uint64_t key) const {
  if (slots_.empty()) return std::nullopt;
  const Slot& slot = slots_[SlotFor(key)];
  if (!slot.used) return std::nullopt;
  return slot.index;
}
