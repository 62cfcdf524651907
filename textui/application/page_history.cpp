#include "textui/application/page_history.h"

#include <algorithm>

void PageHistory::PushPageHistory(uint16_t left, uint16_t opened) {
  const PageRecord* page = GetPageRecord(opened);
  if (left == opened || !page) return;
  entries_.erase(std::ranges::find(entries_, FormKey(*page)), entries_.end());
  entries_.emplace_back(*page);
}

std::optional<uint16_t> PageHistory::FindPageHistoryEntry(uint16_t page) const {
  const PageRecord* record = GetPageRecord(page);
  if (!record) return std::nullopt;
  const auto entry = std::ranges::find(entries_, FormKey(*record));
  if (entry == entries_.begin() || entry == entries_.end()) return std::nullopt;
  return std::prev(entry)->FindPage();
}
