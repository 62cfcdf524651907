// A forms package with its defaults and every expression in it, and the built-in setup data.
#include "engine/base/setup_data.h"
#include "engine/ifr/accessors.h"
#include "engine/ifr/expression.h"
#include "engine/model/form_set_parser.h"
#include "tests/fuzz/fuzz_targets.h"

namespace {

constexpr size_t kPackageHeaderSize = 4;

// The text has 14 characters, so the remainder of 0 to 14 never starts past its end, where substr
// would throw. Token 15 gives the whole text, 14 an empty one and 0 none.
std::optional<std::u16string> TextOf(uint16_t token) {
  if (token == 0) return std::nullopt;
  return std::u16string(u"0x12 Some text").substr(token % 15);
}

// Each question holds its own id, and every rule is the expression itself.
class Environment final : public ExpressionEnvironment {
 public:
  explicit Environment(IfrOpcode rule) : rule_(rule) {}

  std::optional<uint64_t> QuestionValue(uint16_t id, const FormSetReference&) override {
    return id;
  }
  std::optional<IfrValue> ThisValue() override { return IfrValue::Number(1); }
  std::optional<std::u16string> StringText(uint16_t token) override { return TextOf(token); }
  IfrOpcode Rule(uint8_t) override { return rule_; }
  bool ChangeCase(std::u16string&, bool) override { return true; }
  std::optional<bool> Matches(const std::u16string& text, const std::u16string& pattern) override {
    return text == pattern;
  }
  std::optional<uint64_t> ReadStore(uint16_t, uint16_t offset, size_t) override { return offset; }
  // Refusing id 0 lets the input reach both outcomes of a write.
  bool WriteStore(uint16_t id, uint16_t, size_t, uint64_t) override { return id != 0; }

 private:
  IfrOpcode rule_;
};

// Runs every reader on the opcode whatever its kind, since each must cope with one that it was not
// meant for. The results are dropped.
void ReadOpcode(IfrOpcode opcode) {
  Environment environment(opcode);
  EvaluateExpression(opcode, environment);
  EvaluateStorageExpression(opcode, environment);
  GetQuestionMinimum(opcode);
  GetQuestionMaximum(opcode);
  GetQuestionStep(opcode);
  GetStorageWidth(opcode);
  GetOptionValue(opcode);
}

}  // namespace

void FuzzForms(ByteView input) {
  ParseSetupData(input);
  FindFormsPackage(input);
  ParseFormsPackage(input, TextOf);
  // Taking a subspan past the end would be undefined, so shorter input stops here. The walk below
  // runs even when the parsers above rejected the package.
  if (input.size() < kPackageHeaderSize) return;
  for (IfrOpcode opcode(input.subspan(kPackageHeaderSize)); opcode; opcode = opcode.Next())
    ReadOpcode(opcode);
}
