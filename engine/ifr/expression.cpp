#include "engine/ifr/expression.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/ifr/accessors.h"
#include "engine/ifr/string_operators.h"

using ifr::Op;
using ifr::Type;

namespace {

constexpr uint16_t kUefiVersion = 0x0231;

// Bounds on what a hostile form can make one evaluation cost.
constexpr size_t kMaxSteps = 10'000;
constexpr size_t kMaxRuleDepth = 8;
constexpr size_t kMaxStackSize = 256;
constexpr size_t kMaxTextLength = 4096;

bool IsComparison(Op code) {
  return code >= Op::Equal && code <= Op::LessEqual;
}

bool IsArithmetic(Op code) {
  return code >= Op::BitwiseAnd && code <= Op::Modulo && code != Op::BitwiseNot;
}

bool IsSizedConstant(Op code) {
  return code >= Op::Uint8 && code <= Op::Uint64;
}

IfrValue SizedConstant(IfrOpcode opcode) {
  const auto type =
      static_cast<Type>(static_cast<int>(opcode.Code()) - static_cast<int>(Op::Uint8));
  return IfrValue::Number(opcode.Number(ifr::kOperand, GetTypeWidth(type)), type);
}

std::optional<IfrValue> Constant(IfrOpcode opcode) {
  if (IsSizedConstant(opcode.Code())) return SizedConstant(opcode);
  switch (opcode.Code()) {
    case Op::True:
      return IfrValue::Boolean(true);
    case Op::False:
      return IfrValue::Boolean(false);
    case Op::Zero:
      return IfrValue::Number(0, Type::Uint8);
    case Op::One:
      return IfrValue::Number(1, Type::Uint8);
    case Op::Ones:
      return IfrValue::Number(~uint64_t{0});
    case Op::Version:
      return IfrValue::Number(kUefiVersion, Type::Uint16);
    case Op::Undefined:
      return IfrValue();
    default:
      return std::nullopt;
  }
}

bool ComparisonHolds(Op code, int order) {
  switch (code) {
    case Op::Equal:
      return order == 0;
    case Op::NotEqual:
      return order != 0;
    case Op::GreaterThan:
      return order > 0;
    case Op::GreaterEqual:
      return order >= 0;
    case Op::LessThan:
      return order < 0;
    default:
      return order <= 0;
  }
}

std::optional<uint64_t> Calculate(Op code, uint64_t left, uint64_t right) {
  // Forms may rely on these three seeing only the low half of their right operand.
  const auto narrow = static_cast<uint32_t>(right);
  if (narrow == 0 && (code == Op::Divide || code == Op::Modulo)) return std::nullopt;
  switch (code) {
    case Op::BitwiseAnd:
      return left & right;
    case Op::BitwiseOr:
      return left | right;
    case Op::ShiftLeft:
      return left << (right & 63);
    case Op::ShiftRight:
      return left >> (right & 63);
    case Op::Add:
      return left + right;
    case Op::Subtract:
      return left - right;
    case Op::Multiply:
      return left * narrow;
    case Op::Divide:
      return left / narrow;
    default:
      return left % narrow;
  }
}

// The value stack of one expression. After an error its operations do no harm, so an operator
// takes its operands, pushes its result and leaves the checking to the end.
class Evaluator {
 public:
  Evaluator(ExpressionEnvironment& environment, size_t& steps_left, size_t rule_depth = 0)
      : environment_(environment), steps_left_(steps_left), rule_depth_(rule_depth) {}

  std::optional<IfrValue> Run(IfrOpcode head) {
    for (IfrOpcode opcode = head.Next(); IsExpressionOpcode(opcode) && Step();
         opcode = opcode.Next())
      Apply(opcode);
    if (failed_ || stack_.size() != 1) return std::nullopt;
    return Pop();
  }

  std::optional<IfrValue> RunStorage(IfrOpcode first) {
    const IfrOpcode end = first.AfterScope();
    for (IfrOpcode opcode = first; opcode && opcode != end && Step();) {
      if (opcode.Is(Op::Undefined)) return std::nullopt;
      ApplyStorage(opcode);
      opcode = opcode.Is(Op::Map) ? opcode.AfterScope() : opcode.Next();
    }
    if (failed_ || stack_.empty()) return std::nullopt;
    return Pop();
  }

 private:
  bool Step() {
    if (Require(steps_left_ > 0)) --steps_left_;
    return !failed_;
  }

  bool Require(bool condition) {
    if (!condition) failed_ = true;
    return condition;
  }

  template <typename T>
  T Checked(std::optional<T> result) {
    return Require(result.has_value()) ? std::move(*result) : T();
  }

  void Push(IfrValue value) {
    Require(stack_.size() < kMaxStackSize && (!value.text || value.text->size() <= kMaxTextLength));
    stack_.push_back(std::move(value));
  }
  void PushNumber(uint64_t number) { Push(IfrValue::Number(number)); }
  void PushBoolean(bool value) { Push(IfrValue::Boolean(value)); }
  void PushText(std::u16string text) { Push(IfrValue::String(std::move(text))); }

  IfrValue Pop() {
    if (!Require(!stack_.empty())) return {};
    IfrValue value = std::move(stack_.back());
    stack_.pop_back();
    return value;
  }
  uint64_t PopScalar() {
    const IfrValue value = Pop();
    Require(value.IsScalar());
    return value.number;
  }
  uint64_t PopNumber() {
    const IfrValue value = Pop();
    Require(value.IsNumber());
    return value.number;
  }
  uint16_t PopId() {
    const uint64_t id = PopNumber();
    Require(id <= UINT16_MAX);
    return static_cast<uint16_t>(id);
  }
  bool PopBoolean() {
    const IfrValue value = Pop();
    Require(value.type == Type::Boolean);
    return value.number;
  }
  std::u16string PopText() { return Checked(Pop().text); }

  uint64_t Question(uint16_t id, const ExpressionEnvironment::FormSetReference& form_set = {}) {
    return Checked(environment_.QuestionValue(id, form_set));
  }

  void Apply(IfrOpcode opcode) {
    const Op code = opcode.Code();
    if (auto constant = Constant(opcode)) return Push(std::move(*constant));
    if (IsComparison(code)) return PushBoolean(Compare(code));
    if (IsArithmetic(code)) return ApplyArithmetic(code);
    if (!ApplyReference(opcode) && !ApplyLogic(opcode)) ApplyStringOperator(opcode);
  }

  bool Compare(Op code) {
    const IfrValue right = Pop();
    const IfrValue left = Pop();
    Require(right.type <= Type::Boolean || right.IsString());
    return ComparisonHolds(code, Checked(CompareIfrValues(left, right)));
  }

  void ApplyArithmetic(Op code) {
    const uint64_t right = PopScalar();
    PushNumber(Checked(Calculate(code, PopScalar(), right)));
  }

  bool ApplyReference(IfrOpcode opcode) {
    const uint16_t id = opcode.U16(ifr::kOperand);
    const uint16_t second = opcode.U16(ifr::eq_id_val::kValue);
    switch (opcode.Code()) {
      case Op::EqIdVal:
        PushBoolean(Question(id) == second);
        return true;
      case Op::EqIdId:
        PushBoolean(Question(id) == Question(second));
        return true;
      case Op::EqIdValList:
        PushBoolean(IsListed(static_cast<uint16_t>(Question(id)), opcode));
        return true;
      case Op::QuestionRef1:
        PushNumber(Question(id));
        return true;
      case Op::QuestionRef2:
        PushNumber(Question(PopId()));
        return true;
      case Op::QuestionRef3:
        PushNumber(Question(PopId(), {opcode.GuidAt(ifr::question_ref3::kFormSetGuid),
                                      opcode.U16(ifr::question_ref3::kDevicePath)}));
        return true;
      case Op::This:
        Push(Checked(environment_.ThisValue()));
        return true;
      case Op::StringRef1:
        Push(IfrValue::String(environment_.StringText(id)));
        return true;
      case Op::StringRef2:
        PushText(environment_.StringText(PopId()).value_or(u""));
        return true;
      case Op::RuleRef:
        ApplyRule(environment_.Rule(opcode.U8(ifr::kOperand)));
        return true;
      default:
        return false;
    }
  }

  static bool IsListed(uint16_t value, IfrOpcode opcode) {
    auto list = ToElements<uint16_t>(opcode.BytesFrom(ifr::eq_id_val::kList));
    list.resize(std::min<size_t>(list.size(), opcode.U16(ifr::eq_id_val::kListLength)));
    return std::ranges::find(list, value) != list.end();
  }

  void ApplyRule(IfrOpcode rule) {
    if (!Require(rule && rule_depth_ < kMaxRuleDepth)) return;
    Push(Checked(Evaluator(environment_, steps_left_, rule_depth_ + 1).Run(rule)));
  }

  bool ApplyLogic(IfrOpcode opcode) {
    switch (opcode.Code()) {
      case Op::And:
      case Op::Or: {
        const bool right = PopBoolean();
        const bool left = PopBoolean();
        PushBoolean(opcode.Is(Op::And) ? left && right : left || right);
        return true;
      }
      case Op::Not:
        PushBoolean(!PopBoolean());
        return true;
      case Op::BitwiseNot:
        PushNumber(~PopScalar());
        return true;
      case Op::Dup: {
        const IfrValue value = Pop();
        Push(value);
        Push(value);
        return true;
      }
      case Op::Conditional: {
        const IfrValue otherwise = Pop();
        const IfrValue then = Pop();
        Push(PopBoolean() ? then : otherwise);
        return true;
      }
      default:
        return false;
    }
  }

  void ApplyStringOperator(IfrOpcode opcode) {
    switch (opcode.Code()) {
      case Op::ToUint:
        return Push(Checked(IfrToUint(Pop())));
      case Op::ToString:
        return Push(Checked(IfrToString(Pop(), opcode.U8(ifr::kOperand))));
      case Op::ToBoolean:
        return Push(Checked(IfrToBoolean(Pop())));
      case Op::Length:
        return PushNumber(PopText().size());
      case Op::ToLower:
      case Op::ToUpper: {
        std::u16string text = PopText();
        Require(environment_.ChangeCase(text, opcode.Is(Op::ToUpper)));
        return PushText(std::move(text));
      }
      case Op::Catenate: {
        const std::u16string tail = PopText();
        return PushText(PopText() + tail);
      }
      case Op::Match: {
        const std::u16string text = PopText();
        return PushBoolean(Checked(environment_.Matches(text, PopText())));
      }
      case Op::Mid: {
        const uint64_t length = PopNumber();
        const uint64_t index = PopNumber();
        return PushText(IfrMid(PopText(), index, length));
      }
      default:
        return ApplySearch(opcode);
    }
  }

  // FIND, TOKEN and SPAN all take a text, a second text and a position.
  void ApplySearch(IfrOpcode opcode) {
    const uint64_t position = PopNumber();
    const std::u16string second = PopText();
    const std::u16string text = PopText();
    const uint8_t flags = opcode.U8(ifr::kOperand);
    if (opcode.Is(Op::Token)) return PushText(IfrToken(text, second, position));
    PushNumber(Checked(opcode.Is(Op::Find) ? IfrFind(text, second, position, flags)
                                           : IfrSpan(text, second, position, flags)));
  }

  void ApplyStorage(IfrOpcode opcode) {
    const Op code = opcode.Code();
    if (IsSizedConstant(code) || IsArithmetic(code) || code == Op::This) return Apply(opcode);
    if (IsComparison(code)) return Push(IfrValue::Number(Compare(code), Type::Uint8));
    if (code == Op::Get || code == Op::Set) return ApplyStoreAccess(opcode);
    if (code == Op::Map) return ApplyMap(opcode);
    if (code != Op::Conditional) return;
    const IfrValue otherwise = Pop();
    const IfrValue then = Pop();
    Push(static_cast<uint8_t>(Pop().number) ? then : otherwise);
  }

  void ApplyStoreAccess(IfrOpcode opcode) {
    const uint16_t id = opcode.U16(ifr::get_set::kVarStoreId);
    const uint16_t offset = opcode.U16(ifr::get_set::kOffset);
    const size_t width =
        std::min(GetTypeWidth(Type{opcode.U8(ifr::get_set::kType)}), sizeof(uint64_t));
    if (opcode.Is(Op::Get)) return PushNumber(Checked(environment_.ReadStore(id, offset, width)));
    const IfrValue value = Pop();
    if (!failed_ && environment_.WriteStore(id, offset, width, value.number)) Push(value);
  }

  // The scope holds pairs of constants: a value to match and the result for it. Without a match,
  // the last value that was tried is the result.
  void ApplyMap(IfrOpcode map) {
    const IfrValue selector = Pop();
    IfrValue match;
    bool is_result = false;
    for (const IfrOpcode inner : map.Scope()) {
      const IfrValue value = Constant(inner).value_or(IfrValue());
      if (is_result && CompareIfrValues(selector, match) == 0) return Push(value);
      if (!is_result) match = value;
      is_result = !is_result;
    }
    Push(match);
  }

  ExpressionEnvironment& environment_;
  size_t& steps_left_;  // Shared with the rules that this expression refers to.
  const size_t rule_depth_;
  std::vector<IfrValue> stack_;
  bool failed_ = false;
};

}  // namespace

std::optional<IfrValue> EvaluateExpression(IfrOpcode head, ExpressionEnvironment& environment) {
  size_t steps_left = kMaxSteps;
  return Evaluator(environment, steps_left).Run(head);
}

std::optional<IfrValue> EvaluateStorageExpression(IfrOpcode first,
                                                  ExpressionEnvironment& environment) {
  size_t steps_left = kMaxSteps;
  return Evaluator(environment, steps_left).RunStorage(first);
}

std::optional<int> CompareIfrValues(const IfrValue& left, const IfrValue& right) {
  if (left.IsScalar() && right.IsScalar()) {
    const auto difference = static_cast<int64_t>(left.number - right.number);
    return (difference > 0) - (difference < 0);
  }
  if (!left.text || !right.text) return std::nullopt;
  return left.text->compare(*right.text);
}
