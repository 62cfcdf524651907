// IFR expressions: postfix programs over numbers, booleans and strings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/ifr/opcode.h"

// A string is carried as its text, so evaluating never uses up a package's tokens.
struct IfrValue {
  static IfrValue Number(uint64_t number, ifr::Type type = ifr::Type::Uint64) {
    return {type, number, {}};
  }
  static IfrValue Boolean(bool value) { return {ifr::Type::Boolean, value, {}}; }
  static IfrValue String(std::optional<std::u16string> text) {
    return {ifr::Type::String, 0, std::move(text)};
  }

  bool IsNumber() const { return type <= ifr::Type::Uint64; }
  bool IsString() const { return type == ifr::Type::String; }
  // A number, boolean, time or date.
  bool IsScalar() const { return type < ifr::Type::String; }
  bool IsTrue() const { return IsScalar() && number != 0; }

  ifr::Type type = ifr::Type::Other;  // Which here means undefined.
  uint64_t number = 0;
  std::optional<std::u16string> text;  // Nothing for a token that has no text.
};

// All that an expression can see or change. Nothing, or false, fails the evaluation.
class ExpressionEnvironment {
 public:
  // Where a QUESTION_REF3 looks for its question; zeros stand for the expression's own form set.
  struct FormSetReference {
    Guid guid{};
    uint16_t device_path_token = 0;
  };

  virtual std::optional<uint64_t> QuestionValue(uint16_t id, const FormSetReference& form_set) = 0;
  virtual std::optional<IfrValue> ThisValue() = 0;
  virtual std::optional<std::u16string> StringText(uint16_t token) = 0;
  // The RULE opcode; none when there is no such rule.
  virtual IfrOpcode Rule(uint8_t id) = 0;

  virtual bool ChangeCase(std::u16string& text, bool to_upper) = 0;
  virtual std::optional<bool> Matches(const std::u16string& text,
                                      const std::u16string& pattern) = 0;

  virtual std::optional<uint64_t> ReadStore(uint16_t id, uint16_t offset, size_t width) = 0;
  virtual bool WriteStore(uint16_t id, uint16_t offset, size_t width, uint64_t value) = 0;

 protected:
  ~ExpressionEnvironment() = default;
};

// The expression that follows `head`: a condition, a VALUE or a RULE. Nothing after an error, such
// as a wrong type, a zero divisor, a circular rule, or anything but one value left over.
std::optional<IfrValue> EvaluateExpression(IfrOpcode head, ExpressionEnvironment& environment);

// The expression of a READ, WRITE or VALUE on a standard form map: `first` with its scope. It may
// use GET, SET and MAP, but only a few of the other operators.
std::optional<IfrValue> EvaluateStorageExpression(IfrOpcode first,
                                                  ExpressionEnvironment& environment);

// Negative, zero or positive; nothing when the two cannot be compared. Numbers compare by their
// signed difference.
std::optional<int> CompareIfrValues(const IfrValue& left, const IfrValue& right);
