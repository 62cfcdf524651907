#include "engine/ifr/walker.h"

#include <utility>

IfrWalker::IfrWalker(IfrOpcode parent, ConditionChain outer)
    : current_(parent.Scope()), conditions_(std::move(outer)) {}

void IfrWalker::Advance() {
  const IfrOpcode opcode = *current_;
  if (opcode.OpensScope()) {
    const bool is_condition = IsCondition(opcode) && conditions_.size() < kMaxConditions;
    if (is_condition) conditions_.push_back(opcode);
    scope_is_condition_.push_back(is_condition);
  } else if (opcode.Is(ifr::Op::End)) {
    if (scope_is_condition_.back()) conditions_.pop_back();
    scope_is_condition_.pop_back();
  }
  ++current_;
}

size_t IfrWalker::SkipScope() {
  const size_t depth = scope_is_condition_.size();
  size_t skipped = 0;
  for (Advance(); *this && scope_is_condition_.size() > depth; Advance()) ++skipped;
  return skipped;
}
