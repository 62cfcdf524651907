#include "engine/values/value_checks.h"

#include <algorithm>

#include "engine/base/model.h"
#include "engine/ifr/accessors.h"
#include "engine/model/conditions.h"
#include "engine/model/option_lists.h"

using ifr::Op;

namespace {

constexpr size_t kMaxNumberWidth = sizeof(uint64_t);

uint8_t ByteAt(const ValueCache& cache, uint32_t index, size_t offset) {
  if (index >= cache.size() || offset >= cache[index].size()) return 0;
  return cache[index][offset];
}

size_t EntrySize(const ValueCache& cache, uint32_t index) {
  return index < cache.size() ? cache[index].size() : 0;
}

Bytes ValueAt(const ValueCache& cache, uint32_t index, size_t offset, size_t width) {
  Bytes value(width);
  for (size_t i = 0; i < width; ++i) value[i] = ByteAt(cache, index, offset + i);
  return value;
}

bool Differs(const ValueCache& before, const ValueCache& after, uint32_t index, size_t offset,
             size_t width) {
  for (size_t i = offset; i < offset + width; ++i) {
    if (ByteAt(before, index, i) != ByteAt(after, index, i)) return true;
  }
  return false;
}

// An administrator's setting at user level.
bool KeptByAccess(const ControlRecord& control) {
  return EvaluateAccessRule(control) != ConditionResult::None;
}

std::vector<uint64_t> OptionValues(const ControlRecord& control) {
  std::vector<uint64_t> values;
  for (const QuestionOption& option : GetOptionList(control).options)
    values.push_back(option.value);
  return values;
}

uint64_t SignExtended(uint64_t bits, size_t width) {
  return static_cast<uint64_t>(LoadSigned(BytesOf(bits).first(width)));
}

// A question of a kind that a user cannot set to a value of their own, such as a password or the
// clock, has a rule that refuses every change.
ValueRule RuleOf(const ControlRecord& control) {
  const bool read_only = control.Has(ControlRecord::kReadOnly);
  const bool access_allows = !KeptByAccess(control);
  ValueRule rule{control.variable_index, control.value_offset, control.value_width,
                 control.value_width, !read_only && access_allows};
  rule.only_administrator = !read_only && !access_allows;
  const IfrOpcode opcode = control.opcode;
  const size_t number_width = std::min<size_t>(control.value_width, kMaxNumberWidth);
  if (opcode.Is(Op::OneOf) || opcode.Is(Op::Checkbox)) {
    rule.kind = ValueRule::Kind::Options;
    rule.options = OptionValues(control);
  } else if (opcode.Is(Op::OrderedList)) {
    rule.kind = ValueRule::Kind::Options;
    rule.entry_width = static_cast<uint16_t>(GetOptionValueWidth(control));
    rule.options = OptionValues(control);
    rule.options.push_back(0);
  } else if (opcode.Is(Op::Numeric) && GetNumericDisplay(opcode) == ifr::numeric::kSignedDecimal) {
    rule.kind = ValueRule::Kind::SignedRange;
    rule.minimum = SignExtended(GetQuestionMinimum(opcode), number_width);
    rule.maximum = SignExtended(GetQuestionMaximum(opcode), number_width);
  } else if (opcode.Is(Op::Numeric)) {
    rule.kind = ValueRule::Kind::Range;
    rule.minimum = GetQuestionMinimum(opcode);
    rule.maximum = GetQuestionMaximum(opcode);
  } else if (opcode.Is(Op::String)) {
    rule.kind = ValueRule::Kind::AnyText;
  } else {
    rule.may_change = false;
    rule.only_administrator = false;
  }
  return rule;
}

bool EntryAllowed(const ValueRule& rule, ByteView entry) {
  if (rule.kind == ValueRule::Kind::AnyText) return true;
  if (entry.empty() || entry.size() > kMaxNumberWidth) return false;
  const uint64_t number = LoadUnsigned(entry);
  switch (rule.kind) {
    case ValueRule::Kind::Options:
      return std::ranges::find(rule.options, number) != rule.options.end();
    case ValueRule::Kind::Range:
      return number >= rule.minimum && number <= rule.maximum;
    case ValueRule::Kind::SignedRange: {
      const int64_t value = LoadSigned(entry);
      return value >= static_cast<int64_t>(rule.minimum) &&
             value <= static_cast<int64_t>(rule.maximum);
    }
    default:
      return true;
  }
}

bool ValueAllowed(const ValueRule& rule, ByteView value) {
  if (rule.entry_width == 0 || value.size() % rule.entry_width != 0) return false;
  for (size_t offset = 0; offset < value.size(); offset += rule.entry_width) {
    if (!EntryAllowed(rule, value.subspan(offset, rule.entry_width))) return false;
  }
  return true;
}

// A bit a byte of each entry of either cache, set where a rule holds that byte.
std::vector<std::vector<bool>> HeldBytes(std::span<const ValueRule> rules, const ValueCache& before,
                                         const ValueCache& after) {
  std::vector<std::vector<bool>> held(std::max(before.size(), after.size()));
  for (uint32_t index = 0; index < held.size(); ++index) {
    held[index].resize(std::max(EntrySize(before, index), EntrySize(after, index)));
  }
  for (const ValueRule& rule : rules) {
    if (rule.variable_index >= held.size()) continue;
    std::vector<bool>& bytes = held[rule.variable_index];
    const size_t end = std::min<size_t>(size_t{rule.offset} + rule.width, bytes.size());
    for (size_t i = rule.offset; i < end; ++i) bytes[i] = true;
  }
  return held;
}

}  // namespace

std::vector<ValueRule> CollectValueRules() {
  std::vector<ValueRule> rules;
  ForEachControl([&](const ControlRecord& control) {
    if (control.value_width != 0 && control.IsLive()) rules.push_back(RuleOf(control));
  });
  return rules;
}

std::optional<RefusedValue> FindRefusedValue(std::span<const ValueRule> rules,
                                             const ValueCache& before, const ValueCache& after) {
  std::optional<RefusedValue> administrators;
  for (const ValueRule& rule : rules) {
    if (!Differs(before, after, rule.variable_index, rule.offset, rule.width)) continue;
    const RefusedValue place{rule.variable_index, rule.offset};
    const bool allowed =
        ValueAllowed(rule, ValueAt(after, rule.variable_index, rule.offset, rule.width));
    if (!allowed || (!rule.may_change && !rule.only_administrator)) return place;
    if (!rule.may_change && !administrators) {
      administrators = RefusedValue{place.variable_index, place.offset, true};
    }
  }
  return administrators;
}

void KeepUnheldValues(std::span<const ValueRule> rules, const ValueCache& before,
                      ValueCache& after) {
  const std::vector<std::vector<bool>> held = HeldBytes(rules, before, after);
  for (uint32_t index = 0; index < std::min(before.size(), after.size()); ++index) {
    const size_t size = std::min(before[index].size(), after[index].size());
    for (size_t offset = 0; offset < size; ++offset) {
      if (!held[index][offset]) after[index][offset] = before[index][offset];
    }
  }
}

void PutBackValues(const ValueCache& before) {
  ValueCache& current = Values().current;
  current.resize(before.size());
  for (size_t index = 0; index < before.size(); ++index) {
    if (current[index].size() == before[index].size()) {
      std::ranges::copy(before[index], current[index].begin());
    } else {
      current[index] = before[index];
    }
  }
}

ValuesKeptByAccess::ValuesKeptByAccess() {
  const ValueCache& current = Values().current;
  ForEachControl([&](const ControlRecord& control) {
    const uint32_t index = control.variable_index;
    if (control.value_width == 0 || !control.IsLive() || index >= current.size() ||
        !KeptByAccess(control))
      return;
    // A question past the end of what its variable holds has no value to keep.
    const auto value = Slice(current[index], control.value_offset, control.value_width);
    if (value) kept_.push_back({index, control.value_offset, ToVector(*value)});
  });
}

void ValuesKeptByAccess::PutBack() const {
  for (const Kept& kept : kept_)
    UpdateCacheBytes(Values().current, kept.variable_index, kept.offset, kept.value);
}
