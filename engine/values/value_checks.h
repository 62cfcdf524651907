// The checks that a value passes before a question takes it from the user: one of the question's
// options, or within its range, and only where the session's access level lets the user change
// it. Values that arrive all at once, such as a profile read from a file, pass the same checks.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/base/value_cache.h"

// What one question lets its bytes become. The rules are taken from the model, so that values can
// be checked against them without it.
struct ValueRule {
  enum class Kind : uint8_t { Options, Range, SignedRange, AnyText };

  uint32_t variable_index = 0;
  uint32_t offset = 0;
  uint16_t width = 0;
  uint16_t entry_width = 0;  // The whole width but for an ORDERED_LIST, whose entries take turns.
  bool may_change = false;   // Whether this session may change the question at all.
  Kind kind = Kind::AnyText;
  uint64_t minimum = 0;  // Of a SignedRange, these two hold the bits of signed numbers.
  uint64_t maximum = 0;
  std::vector<uint64_t> options;  // An ORDERED_LIST's empty entries are 0 as well.
  // Whether it is the access level alone that keeps this session from changing it.
  bool only_administrator = false;
};

// The questions of the model as they stand now, with the options that are not suppressed.
std::vector<ValueRule> CollectValueRules();

struct RefusedValue {
  uint32_t variable_index;
  uint32_t offset;
  // The value is one that the question allows, but only to the administrator.
  bool only_administrator = false;
};

// The first place where `after` differs from `before` with a value that no question there allows,
// or else the first that only the administrator may change. A byte outside every question is
// never refused: the firmware keeps it itself (see KeepUnheldValues).
std::optional<RefusedValue> FindRefusedValue(std::span<const ValueRule> rules,
                                             const ValueCache& before, const ValueCache& after);

// Writes the bytes of `before` that no rule holds back into `after`: values that arrive all at
// once bring the questions' bytes, and what the firmware keeps beside them stays as it is.
void KeepUnheldValues(std::span<const ValueRule> rules, const ValueCache& before,
                      ValueCache& after);

// Writes the bytes of `before` into the current values, in place where an entry keeps its size.
void PutBackValues(const ValueCache& before);

// Values loaded all at once, such as defaults, change only what the session may change: taken
// before the load, this puts back the current values of the questions that the session's access
// level keeps.
class ValuesKeptByAccess {
 public:
  ValuesKeptByAccess();
  void PutBack() const;

 private:
  struct Kept {
    uint32_t variable_index;
    uint32_t offset;
    Bytes value;
  };
  std::vector<Kept> kept_;
};
