// A view of one IFR opcode that cannot read outside it, and the walks from one opcode to the next.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/base/bytes.h"
#include "platform/uefi/ifr.h"

class IfrOpcode {
 public:
  class Range;

  IfrOpcode() = default;
  // The opcode at the start of `opcodes`; none when its length is impossible.
  explicit IfrOpcode(ByteView opcodes);

  explicit operator bool() const { return !rest_.empty(); }
  // The same opcode, not merely an equal one.
  bool operator==(const IfrOpcode& other) const { return Address() == other.Address(); }

  ifr::Op Code() const { return *this ? ifr::Op{rest_[0]} : ifr::Op::None; }
  bool Is(ifr::Op code) const { return Code() == code; }
  size_t Length() const { return *this ? rest_[1] & ifr::kLengthMask : 0; }
  bool OpensScope() const { return *this && (rest_[1] & ifr::kScopeBit) && !Is(ifr::Op::End); }
  const uint8_t* Address() const { return rest_.data(); }

  // Fields by their offset in the opcode. One that the opcode is too short for reads as zero.
  bool Has(size_t offset, size_t width) const { return offset + width <= Length(); }
  uint64_t Number(size_t offset, size_t width) const;
  uint8_t U8(size_t offset) const { return static_cast<uint8_t>(Number(offset, 1)); }
  uint16_t U16(size_t offset) const { return static_cast<uint16_t>(Number(offset, 2)); }
  uint32_t U32(size_t offset) const { return static_cast<uint32_t>(Number(offset, 4)); }
  Guid GuidAt(size_t offset) const;
  ByteView BytesFrom(size_t offset) const;

  // The opcode that follows, which may lie in this one's scope.
  IfrOpcode Next() const { return IfrOpcode(rest_.subspan(Length())); }
  // The opcode that follows the END of this one's scope.
  IfrOpcode AfterScope() const { return IfrOpcode(rest_.subspan(BytesWithScope().size())); }
  // This opcode and its scope, END included.
  ByteView BytesWithScope() const;
  // Every opcode in the scope, at any depth, without the last END.
  Range Scope() const;
  // The first opcode in the scope with this code.
  IfrOpcode FindInScope(ifr::Op code) const;

 private:
  ByteView rest_;  // From this opcode to the end of its package.
};

class IfrOpcode::Range {
 public:
  struct End {};

  explicit Range(IfrOpcode first) : current_(first) {}

  Range begin() const { return *this; }
  End end() const { return {}; }
  IfrOpcode operator*() const { return current_; }
  bool operator!=(End) const { return current_ && !(depth_ == 0 && current_.Is(ifr::Op::End)); }
  void operator++();

 private:
  IfrOpcode current_;
  size_t depth_ = 0;
};

// The condition opcodes whose scopes hold a statement or an option, outermost first.
using ConditionChain = std::vector<IfrOpcode>;

// ONE_OF, CHECKBOX, NUMERIC, PASSWORD, ACTION, REF, DATE, TIME, STRING, ORDERED_LIST.
bool HasQuestionHeader(IfrOpcode opcode);
// INCONSISTENT_IF, NO_SUBMIT_IF.
bool IsCheck(IfrOpcode opcode);
// SUPPRESS_IF, GRAY_OUT_IF, DISABLE_IF and the checks.
bool IsCondition(IfrOpcode opcode);
// The operators and operands of a condition's expression. The first other opcode ends it.
bool IsExpressionOpcode(IfrOpcode opcode);
