// What DATE and TIME questions share: three fields, of which the current one is stepped with '+'
// and '-' or typed over. Typed digits are written when the field is left. These controls write
// their value themselves.
#pragma once

#include <string>

#include "textui/controls/page_control.h"

class DateTimeControl : public PageControl {
 public:
  // How a handler treats its input.
  struct InputRules {
    bool whole_row_is_target = false;  // For the pointer; otherwise only the control's rectangle.
    bool commits_digits = true;
  };

  Status OnProcessAction(ActionSource& source) { return Process(source, InputRules()); }
  bool OnSetFocus(bool focus);

  Status Process(ActionSource& source, InputRules rules);

 protected:
  static constexpr int kFieldCount = 3;

  explicit DateTimeControl(const ControlMethodTable& methods) : PageControl(methods) {}

  virtual int FieldValue(int field) const = 0;
  virtual void SetFieldValue(int value) = 0;
  virtual size_t FieldDigits(int field) const = 0;

  // Steps the current field of `value_`, and writes the value.
  virtual void StepField(bool up) = 0;

  void ReadValue();
  bool WriteValue() const;

  // Draws "[" `prefix`, the fields between separators, and "]".
  void DrawFields(std::u16string_view prefix, char16_t separator) const;

  efi::Time value_;
  int field_ = 0;

 private:
  std::u16string FieldText(int field) const;
  ControlAction ActionUnder(const ActionSource& source, InputRules rules) const;
  Status HandleKey(ActionSource& source, InputRules rules);
  void TypeDigit(char16_t digit);
  void CommitDigits();

  std::u16string digits_;  // The current field while editing.
};
