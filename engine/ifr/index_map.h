// A hash table from numbers to indexes. It keeps the lookups by id from growing with the form set.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

class IndexMap {
 public:
  // The first index given for a key stays. Returns the index that the key has now.
  uint32_t Add(uint64_t key, uint32_t index);
  std::optional<uint32_t> Find(uint64_t key) const;

 private:
  struct Slot {
    uint64_t key = 0;
    uint32_t index = 0;
    bool used = false;
  };

  size_t SlotFor(uint64_t key) const;
  void Grow();

  std::vector<Slot> slots_;  // A power of two, at most half of them used.
  size_t count_ = 0;
};
