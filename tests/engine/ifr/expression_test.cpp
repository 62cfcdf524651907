#include "engine/ifr/expression.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/ifr/string_operators.h"
#include "platform/base/text.h"
#include "tests/fixtures/engine/form_builder.h"

using expr::False;
using expr::Number;
using expr::True;
using ifr::Op;

namespace {

// Question n has the value 10 * n, and the expression belongs to question 7.
class ExpressionTest : public testing::Test, public ExpressionEnvironment {
 protected:
  Bytes Text(const std::u16string& text) {
    texts_.push_back(text);
    return Opcode(Op::StringRef1, static_cast<uint16_t>(texts_.size()));
  }

  std::optional<IfrValue> Evaluate(const std::vector<Bytes>& expression) {
    const Bytes condition = Scoped(Opcode(Op::SuppressIf), Sequence(expression));
    return EvaluateExpression(IfrOpcode(condition), *this);
  }

  // The first opcode's scope holds the rest, as a form compiler writes it.
  std::optional<IfrValue> EvaluateStorage(const std::vector<Bytes>& expression) {
    const Bytes opcodes =
        Scoped(expression[0], Sequence({expression.begin() + 1, expression.end()}));
    return EvaluateStorageExpression(IfrOpcode(opcodes), *this);
  }

  void AddRule(uint8_t id, const std::vector<Bytes>& expression) {
    rules_[id] = Scoped(Opcode(Op::Rule, id), Sequence(expression));
  }

  std::map<uint16_t, uint64_t> store_;

 private:
  std::optional<uint64_t> QuestionValue(uint16_t id, const FormSetReference&) override {
    return 10 * id;
  }
  std::optional<IfrValue> ThisValue() override { return IfrValue::Number(70); }
  std::optional<std::u16string> StringText(uint16_t token) override {
    if (token == 0 || token > texts_.size()) return std::nullopt;
    return texts_[token - 1];
  }
  IfrOpcode Rule(uint8_t id) override { return IfrOpcode(rules_[id]); }
  bool ChangeCase(std::u16string& text, bool to_upper) override {
    UpcaseAsciiLetters(text);
    return to_upper;
  }
  std::optional<bool> Matches(const std::u16string& text, const std::u16string& pattern) override {
    return text.starts_with(pattern);
  }
  std::optional<uint64_t> ReadStore(uint16_t, uint16_t offset, size_t) override {
    return store_[offset];
  }
  bool WriteStore(uint16_t, uint16_t offset, size_t, uint64_t value) override {
    store_[offset] = value;
    return true;
  }

  std::vector<std::u16string> texts_;
  std::map<uint8_t, Bytes> rules_;
};

constexpr uint8_t kNoFlags = 0;
constexpr uint16_t k2 = 2;
constexpr uint16_t k3 = 3;

TEST_F(ExpressionTest, ComputesNumbersAndTruth) {
  const std::pair<std::vector<Bytes>, uint64_t> cases[] = {
      {{expr::Equals(2, 20)}, true},
      {{Opcode(Op::EqIdId, k2, k3)}, false},
      {{Opcode(Op::EqIdValList, k3, k2, uint16_t{5}, uint16_t{30})}, true},
      {{Opcode(Op::EqIdValList, k3, uint16_t{900}, uint16_t{5})}, false},
      {{True(), False(), Opcode(Op::Or), True(), Opcode(Op::And), Opcode(Op::Not)}, false},
      {{Number(4), Opcode(Op::QuestionRef2), Opcode(Op::This), Opcode(Op::Add)}, 110},
      {{Number(7), Number(9), Opcode(Op::Subtract), Number(0), Opcode(Op::LessThan)}, true},
      {{Number(3), Number(0x1'0000'0002), Opcode(Op::Multiply)}, 6},
      {{Number(7), Number(2), Opcode(Op::Divide)}, 3},
      {{Number(7), Number(4), Opcode(Op::Modulo)}, 3},
      {{Number(1), Number(68), Opcode(Op::ShiftLeft)}, 16},
      {{Opcode(Op::Ones), Opcode(Op::BitwiseNot), Opcode(Op::One), Opcode(Op::BitwiseOr)}, 1},
      {{True(), Number(5), Number(7), Opcode(Op::Conditional)}, 5},
      {{Opcode(Op::Version), Opcode(Op::Dup), Opcode(Op::BitwiseAnd)}, 0x231},
      {{Text(u"0x1a"), Opcode(Op::ToUint)}, 26},
      {{Text(u"26"), Opcode(Op::ToUint)}, 26},
      {{Text(u"true"), Opcode(Op::ToBoolean)}, true},
      {{Text(u"abc"), Text(u"abd"), Opcode(Op::LessThan)}, true},
      {{Text(u"ab"), Text(u"abc"), Opcode(Op::Match)}, true},
      {{Text(u"abcb"), Opcode(Op::Length)}, 4},
      {{Text(u"abcb"), Text(u"b"), Number(2), Opcode(Op::Find, kNoFlags)}, 3},
      {{Text(u"abcb"), Text(u"b"), Number(4), Opcode(Op::Find, kNoFlags)}, kTextNotFound},
      {{Text(u"abcb"), Text(u"C"), Number(0), Opcode(Op::Find, uint8_t{1})}, 2},
      {{Text(u"ab12"), Text(u"09"), Number(0), Opcode(Op::Span, kNoFlags)}, 2},
      {{Text(u"12ab"), Text(u"09"), Number(0), Opcode(Op::Span, uint8_t{1})}, 2},
  };
  for (size_t i = 0; const auto& [expression, expected] : cases) {
    const auto value = Evaluate(expression);
    ASSERT_TRUE(value && value->IsScalar()) << "case " << i;
    EXPECT_EQ(value->number, expected) << "case " << i;
    ++i;
  }
}

TEST_F(ExpressionTest, ComputesTexts) {
  const std::pair<std::vector<Bytes>, std::u16string> cases[] = {
      {{Text(u"abcdef"), Number(1), Number(3), Opcode(Op::Mid)}, u"bcd"},
      {{Text(u"abc"), Number(3), Number(1), Opcode(Op::Mid)}, u""},
      {{Text(u"a--b--c"), Text(u"--"), Number(1), Opcode(Op::Token)}, u"b"},
      {{Text(u"a--b"), Text(u"--"), Number(2), Opcode(Op::Token)}, u""},
      {{Text(u"a"), Text(u"b"), Opcode(Op::Catenate), Opcode(Op::ToUpper)}, u"AB"},
      {{Number(255), Opcode(Op::ToString, uint8_t{3})}, u"FF"},
      {{Opcode(Op::Ones), Opcode(Op::ToString, kNoFlags)}, u"-1"},
      {{False(), Opcode(Op::ToString, kNoFlags)}, u"False"},
      {{Number(999), Opcode(Op::StringRef2)}, u""},
  };
  for (const auto& [expression, expected] : cases)
    EXPECT_EQ(Evaluate(expression).value_or(IfrValue()).text, expected);
}

TEST_F(ExpressionTest, FailsOnBadExpressions) {
  std::vector<Bytes> doubling = {Text(u"xx")};
  for (int i = 0; i < 40; ++i)
    doubling.push_back(Sequence({Opcode(Op::Dup), Opcode(Op::Catenate)}));
  const std::vector<Bytes> cases[] = {
      {},
      {True(), True()},
      {Opcode(Op::Not)},
      {Number(1), Opcode(Op::Not)},
      {Number(1), Number(0), Opcode(Op::Divide)},
      {Number(1), Number(0x1'0000'0000), Opcode(Op::Modulo)},
      {Number(1), Text(u"1"), Opcode(Op::Equal)},
      {Opcode(Op::StringRef1, uint16_t{999}), Opcode(Op::Length)},
      {Number(0x10000), Opcode(Op::QuestionRef2)},
      doubling,
  };
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_FALSE(Evaluate(cases[i])) << "case " << i;
}

TEST_F(ExpressionTest, RulesKeepTheCallersOperandsAndCannotLoop) {
  const auto rule = [](uint8_t id) { return Opcode(Op::RuleRef, id); };
  AddRule(1, {Number(2), Number(3), Opcode(Op::Add)});
  AddRule(2, {rule(3)});
  AddRule(3, {rule(2), rule(2), Opcode(Op::Add)});

  EXPECT_EQ(Evaluate({Number(100), rule(1), Opcode(Op::Subtract)})->number, 95u);
  EXPECT_FALSE(Evaluate({rule(2)}));
  EXPECT_FALSE(Evaluate({rule(9)}));
}

TEST_F(ExpressionTest, StorageExpressionsGetMapAndSet) {
  const auto access = [](Op code, uint16_t offset) {
    return Opcode(code, uint16_t{1}, offset, ifr::Type::Uint8);
  };
  const Bytes map =
      Scoped(Opcode(Op::Map), Sequence({Number(1), Number(11), Number(2), Number(22)}));
  store_[0] = 2;

  EXPECT_EQ(EvaluateStorage({access(Op::Get, 0), map, access(Op::Set, 4)})->number, 22u);
  EXPECT_EQ(store_[4], 22u);
  EXPECT_EQ(EvaluateStorage({Number(7), Number(2), Opcode(Op::Modulo)})->number, 1u);
  EXPECT_FALSE(EvaluateStorage({Number(7), Number(0), Opcode(Op::Divide)}));
  EXPECT_FALSE(EvaluateStorage({Number(7), Opcode(Op::Undefined)}));
}

}  // namespace
