// What the expressions of one control see of the model and of the current values.
#pragma once

#include "engine/base/records.h"
#include "engine/ifr/expression.h"

class ControlEnvironment final : public ExpressionEnvironment {
 public:
  explicit ControlEnvironment(const ControlRecord& control) : control_(control) {}

  std::optional<uint64_t> QuestionValue(uint16_t id, const FormSetReference& form_set) override;
  std::optional<IfrValue> ThisValue() override;
  std::optional<std::u16string> StringText(uint16_t token) override;
  IfrOpcode Rule(uint8_t id) override;
  bool ChangeCase(std::u16string& text, bool to_upper) override;
  std::optional<bool> Matches(const std::u16string& text, const std::u16string& pattern) override;
  std::optional<uint64_t> ReadStore(uint16_t id, uint16_t offset, size_t width) override;
  bool WriteStore(uint16_t id, uint16_t offset, size_t width, uint64_t value) override;

 private:
  std::optional<uint16_t> PageOf(const FormSetReference& form_set);

  const ControlRecord& control_;
};
