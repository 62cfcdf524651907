#include "engine/ifr/accessors.h"

#include <algorithm>

using ifr::Op;

namespace {

constexpr Guid kCheckboxMarker = "7FDE1BF0-D936-4E50-AEF6-56A16D461CB6"_guid;
constexpr size_t kMaxTextWidth = 0xFFFE;

enum class RangeField : size_t { Minimum, Maximum, Step };

bool HasPromptAndHelp(IfrOpcode opcode) {
  return HasQuestionHeader(opcode) || opcode.Is(Op::ResetButton);
}

uint16_t NumericWidth(IfrOpcode opcode) {
  return 1 << (opcode.U8(ifr::numeric::kFlags) & ifr::numeric::kSizeMask);
}

uint64_t NumericRange(IfrOpcode opcode, RangeField field) {
  if (!opcode.Is(Op::Numeric)) return 0;
  const size_t width = NumericWidth(opcode);
  return opcode.Number(ifr::numeric::kRange + static_cast<size_t>(field) * width, width);
}

}  // namespace

uint16_t GetPromptToken(IfrOpcode opcode) {
  return HasPromptAndHelp(opcode) ? opcode.U16(ifr::statement::kPrompt) : 0;
}

uint16_t GetHelpToken(IfrOpcode opcode) {
  return HasPromptAndHelp(opcode) || opcode.Is(Op::Text) ? opcode.U16(ifr::statement::kHelp) : 0;
}

uint16_t GetTitleToken(IfrOpcode opcode) {
  if (opcode.Is(Op::Form)) return opcode.U16(ifr::form::kTitle);
  if (opcode.Is(Op::Subtitle)) return opcode.U16(ifr::statement::kPrompt);
  if (opcode.Is(Op::FormSet)) return opcode.U16(ifr::form_set::kTitle);
  return 0;
}

uint16_t GetSecondTextToken(IfrOpcode opcode) {
  return opcode.Is(Op::Text) ? opcode.U16(ifr::text::kSecondText) : 0;
}

uint64_t GetQuestionMinimum(IfrOpcode opcode) {
  if (opcode.Is(Op::Password)) return opcode.U16(ifr::password::kMinSize);
  if (opcode.Is(Op::String)) return opcode.U8(ifr::string::kMinSize);
  return NumericRange(opcode, RangeField::Minimum);
}

uint64_t GetQuestionMaximum(IfrOpcode opcode) {
  if (opcode.Is(Op::Password)) return opcode.U16(ifr::password::kMaxSize);
  if (opcode.Is(Op::String)) return opcode.U8(ifr::string::kMaxSize);
  return NumericRange(opcode, RangeField::Maximum);
}

uint64_t GetQuestionStep(IfrOpcode opcode) {
  return NumericRange(opcode, RangeField::Step);
}

uint8_t GetNumericDisplay(IfrOpcode opcode) {
  if (!opcode.Is(Op::Numeric)) return ifr::numeric::kUnsignedDecimal;
  return opcode.U8(ifr::numeric::kFlags) & ifr::numeric::kDisplayMask;
}

uint16_t GetQuestionWidth(IfrOpcode opcode) {
  switch (opcode.Code()) {
    case Op::OneOf:
    case Op::Numeric:
      return NumericWidth(opcode);
    case Op::Checkbox:
      return 1;
    case Op::Password:
    case Op::String:
      return std::min<size_t>(GetQuestionMaximum(opcode) * sizeof(char16_t), kMaxTextWidth);
    case Op::Date:
      return ifr::kDateSize;
    case Op::Time:
      return ifr::kTimeSize;
    default:
      return 0;
  }
}

uint16_t GetStorageWidth(IfrOpcode opcode) {
  if (!opcode.Is(Op::OrderedList)) return GetQuestionWidth(opcode);
  const size_t containers = opcode.U8(ifr::ordered_list::kMaxContainers);
  for (const IfrOpcode inner : opcode.Scope()) {
    // An option that holds a buffer is the list's default, not one of its entries.
    if (inner.Is(Op::OneOfOption) && ifr::Type{inner.U8(ifr::option::kType)} != ifr::Type::Buffer)
      return containers * GetOptionWidth(inner);
  }
  return containers;
}

size_t GetTypeWidth(ifr::Type type) {
  switch (type) {
    case ifr::Type::Uint8:
    case ifr::Type::Boolean:
      return 1;
    case ifr::Type::Uint16:
    case ifr::Type::String:
      return 2;
    case ifr::Type::Uint32:
      return 4;
    case ifr::Type::Uint64:
      return 8;
    case ifr::Type::Time:
      return ifr::kTimeSize;
    case ifr::Type::Date:
      return ifr::kDateSize;
    case ifr::Type::Ref:
      return ifr::kValueSize;
    default:
      return 0;
  }
}

size_t GetOptionWidth(IfrOpcode option) {
  const ifr::Type type{option.U8(ifr::option::kType)};
  return type <= ifr::Type::Uint64 ? GetTypeWidth(type) : 1;
}

uint64_t GetOptionValue(IfrOpcode option) {
  return option.Number(ifr::option::kValue, GetOptionWidth(option));
}

bool IsMarkedCheckbox(IfrOpcode opcode) {
  if (!opcode.Is(Op::Checkbox)) return false;
  for (const IfrOpcode inner : opcode.Scope()) {
    if (inner.Is(Op::Guid) && inner.GuidAt(ifr::extension::kGuid) == kCheckboxMarker) return true;
  }
  return false;
}

std::optional<uint16_t> GetSuppressIfValue(const ConditionChain& conditions) {
  if (conditions.empty() || !conditions.front().Is(Op::SuppressIf)) return std::nullopt;
  const auto innermost = std::find_if(conditions.rbegin(), conditions.rend(),
                                      [](IfrOpcode opcode) { return opcode.Is(Op::SuppressIf); });
  for (IfrOpcode test = innermost->Next(); IsExpressionOpcode(test); test = test.Next()) {
    if (test.Is(Op::EqIdVal)) return test.U16(ifr::eq_id_val::kValue);
  }
  return std::nullopt;
}
