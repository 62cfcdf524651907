// A NUMERIC question: typed in place, or stepped with '+' and '-'. Any key that is not part of a
// number ends the typing and stores it, Esc too.
#pragma once

#include <optional>

#include "engine/strings/numbers.h"
#include "textui/controls/edit_control.h"

class NumericControl : public EditControl {
 public:
  NumericControl() : EditControl(MethodsOf<NumericControl>()) {}

  Status OnInitialize(const ControlRecord& record);
  Status OnDraw();
  Status OnProcessAction(ActionSource& source);

  // OnProcessAction without the keys.
  Status NumericControlTickAction(ActionSource& source);

 private:
  // Holds every signed and unsigned 64-bit value, and the sum of any two.
  using Number = __int128;

  Number FromStorage(uint64_t bits) const;
  bool IsNumericInRange(Number value) const { return value >= minimum_ && value <= maximum_; }
  Number ShownValue() const;
  std::u16string FormatNumericValue(Number value) const;
  std::optional<Number> TypedValue() const;
  bool SuitsBase(char16_t character) const;

  Status HandleNumericControlKey(ActionSource& source);
  Status StepNumericValue(bool up);
  Status Commit();

  NumberBase base_ = NumberBase::Hexadecimal;
  Number minimum_ = 0;
  Number maximum_ = 0;
  Number step_ = 0;
};
