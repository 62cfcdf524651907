#include "engine/ifr/opcode.h"

using ifr::Op;

IfrOpcode::IfrOpcode(ByteView opcodes) {
  if (opcodes.size() < ifr::kHeaderSize) return;
  const size_t length = opcodes[1] & ifr::kLengthMask;
  if (length >= ifr::kHeaderSize && length <= opcodes.size()) rest_ = opcodes;
}

uint64_t IfrOpcode::Number(size_t offset, size_t width) const {
  return Has(offset, width) ? LoadUnsigned(rest_.subspan(offset, width)) : 0;
}

Guid IfrOpcode::GuidAt(size_t offset) const {
  return LoadAt<Guid>(BytesFrom(offset), 0).value_or(Guid{});
}

ByteView IfrOpcode::BytesFrom(size_t offset) const {
  return offset < Length() ? rest_.subspan(offset, Length() - offset) : ByteView();
}

ByteView IfrOpcode::BytesWithScope() const {
  if (!OpensScope()) return rest_.first(Length());
  size_t size = Length();
  for (const IfrOpcode inner : Scope()) size += inner.Length();
  const IfrOpcode end(rest_.subspan(size));
  return rest_.first(size + end.Length());
}

IfrOpcode::Range IfrOpcode::Scope() const {
  return Range(OpensScope() ? Next() : IfrOpcode());
}

IfrOpcode IfrOpcode::FindInScope(Op code) const {
  for (const IfrOpcode inner : Scope()) {
    if (inner.Is(code)) return inner;
  }
  return {};
}

void IfrOpcode::Range::operator++() {
  if (current_.OpensScope()) ++depth_;
  if (current_.Is(Op::End)) --depth_;
  current_ = current_.Next();
}

bool HasQuestionHeader(IfrOpcode opcode) {
  switch (opcode.Code()) {
    case Op::OneOf:
    case Op::Checkbox:
    case Op::Numeric:
    case Op::Password:
    case Op::Action:
    case Op::Ref:
    case Op::Date:
    case Op::Time:
    case Op::String:
    case Op::OrderedList:
      return true;
    default:
      return false;
  }
}

bool IsCheck(IfrOpcode opcode) {
  return opcode.Is(Op::InconsistentIf) || opcode.Is(Op::NoSubmitIf);
}

bool IsCondition(IfrOpcode opcode) {
  return opcode.Is(Op::SuppressIf) || opcode.Is(Op::GrayOutIf) || opcode.Is(Op::DisableIf) ||
         IsCheck(opcode);
}

bool IsExpressionOpcode(IfrOpcode opcode) {
  const Op code = opcode.Code();
  return (code >= Op::EqIdVal && code <= Op::Not) || (code >= Op::Equal && code <= Op::Span) ||
         code == Op::ToLower || code == Op::ToUpper || code == Op::Version || code == Op::Match ||
         code == Op::Catenate;
}
