// A walk through one opcode's scope that knows which conditions are open.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/ifr/opcode.h"

class IfrWalker {
 public:
  // Conditions nested deeper than this are ignored.
  static constexpr size_t kMaxConditions = 50;

  // `outer` are the conditions around `parent`.
  explicit IfrWalker(IfrOpcode parent, ConditionChain outer = {});

  explicit operator bool() const { return current_ != IfrOpcode::Range::End(); }
  IfrOpcode operator*() const { return *current_; }
  // The conditions around the current opcode.
  const ConditionChain& Conditions() const { return conditions_; }

  void Advance();
  // Goes on behind the current opcode's scope. Returns the number of opcodes in it, END included.
  size_t SkipScope();

 private:
  IfrOpcode::Range current_;
  ConditionChain conditions_;
  std::vector<bool> scope_is_condition_;
};
