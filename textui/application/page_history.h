// The way that the user took to the page on show, so that Esc can lead back along it.
#pragma once

#include <optional>
#include <vector>

#include "textui/application/form_key.h"

class PageHistory {
 public:
  // Records a change of page. Opening a page that is on the way already cuts the way back to it.
  void PushPageHistory(uint16_t left, uint16_t opened);

  // The page from which this one was opened.
  std::optional<uint16_t> FindPageHistoryEntry(uint16_t page) const;

  void Clear() { entries_.clear(); }

 private:
  std::vector<FormKey> entries_;
};
