// The loop's handlers live in fixed tables: a new one takes the first free slot.
#pragma once

#include <algorithm>

template <typename Table, typename Entry, typename IsFree>
bool FillFirstFree(Table& table, Entry entry, IsFree is_free) {
  const auto slot = std::ranges::find_if(table, is_free);
  if (slot == table.end()) return false;
  *slot = std::move(entry);
  return true;
}

constexpr auto kHasNoHandler = [](const auto& entry) { return !entry.handler; };
