#include "engine/model/control_copies.h"

#include <utility>
#include <vector>

#include "engine/model/special_controls.h"

namespace {

// A control's conditions, each with just its expression, and then its own opcode with its scope.
class OpcodeCopy {
 public:
  explicit OpcodeCopy(const ControlRecord& control) {
    for (const IfrOpcode condition : control.conditions) {
      condition_offsets_.push_back(bytes_.size());
      AppendBytes(bytes_, condition.BytesFrom(0));
      for (IfrOpcode part = condition.Next(); IsExpressionOpcode(part); part = part.Next())
        AppendBytes(bytes_, part.BytesFrom(0));
    }
    question_offset_ = bytes_.size();
    AppendBytes(bytes_, control.opcode.BytesWithScope());
  }

  IfrOpcode Condition(size_t level) const { return At(bytes_, condition_offsets_[level]); }
  IfrOpcode Question() const { return At(bytes_, question_offset_); }

  // `opcode` is one of this copy.
  void SetField(IfrOpcode opcode, size_t offset, uint16_t value) {
    if (opcode.Has(offset, sizeof(value)))
      StoreAt(bytes_, opcode.Address() - bytes_.data() + offset, value);
  }

  void ReplaceScope(ByteView scope) {
    const size_t length = Question().Length();
    if (length == 0) return;
    bytes_.resize(question_offset_ + length);
    bytes_[question_offset_ + 1] |= ifr::kScopeBit;
    AppendBytes(bytes_, scope);
    bytes_.insert(bytes_.end(), {static_cast<uint8_t>(ifr::Op::End), ifr::kHeaderSize});
  }

  void GiveTo(ControlRecord& control) && {
    control.own_opcodes = MakeRef<FormsPackage>(std::move(bytes_), nullptr);
    for (size_t level = 0; level < condition_offsets_.size(); ++level)
      control.conditions[level] = At(control.own_opcodes->bytes, condition_offsets_[level]);
    control.opcode = At(control.own_opcodes->bytes, question_offset_);
  }

 private:
  static IfrOpcode At(ByteView bytes, size_t offset) { return IfrOpcode(bytes.subspan(offset)); }

  Bytes bytes_;
  std::vector<size_t> condition_offsets_;
  size_t question_offset_ = 0;
};

void SetQuestionField(ControlRecord& control, size_t offset, uint16_t value) {
  OpcodeCopy opcodes(control);
  opcodes.SetField(opcodes.Question(), offset, value);
  std::move(opcodes).GiveTo(control);
}

}  // namespace

ControlRecord CopyControlForElement(const ControlRecord& control, uint16_t element) {
  ControlRecord copy = control;
  const auto special = FindSpecialVariable(control);
  if (!special) return copy;
  OpcodeCopy opcodes(control);
  const IfrOpcode test = FindValueTest(opcodes.Condition(special->level));
  opcodes.SetField(test, ComparedValueOffset(test), element);
  std::move(opcodes).GiveTo(copy);
  return copy;
}

void SetControlPrompt(ControlRecord& copy, uint16_t token) {
  copy.prompt_token = token;
  SetQuestionField(copy, ifr::statement::kPrompt, token);
}

void SetControlHelp(ControlRecord& copy, uint16_t token) {
  copy.help_token = token;
  SetQuestionField(copy, ifr::statement::kHelp, token);
}

void ReplaceQuestionScope(ControlRecord& copy, ByteView scope) {
  OpcodeCopy opcodes(copy);
  opcodes.ReplaceScope(scope);
  std::move(opcodes).GiveTo(copy);
}
