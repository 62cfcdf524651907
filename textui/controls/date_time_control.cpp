#include "textui/controls/date_time_control.h"

#include <utility>

#include "engine/model/callbacks.h"
#include "engine/post/text_drawing.h"
#include "engine/strings/numbers.h"
#include "engine/values/date_time.h"
#include "platform/base/format.h"
#include "textui/objects/text_metrics.h"

bool DateTimeControl::OnSetFocus(bool focus) {
  const bool had_focus = focus_;
  if (!PageControl::OnSetFocus(focus)) return false;
  if (!had_focus || !focus) field_ = 0;
  return true;
}

void DateTimeControl::ReadValue() {
  GetDateTimeValue(record_, value_);
}

bool DateTimeControl::WriteValue() const {
  return !IsError(SetDateTimeValue(record_, value_));
}

std::u16string DateTimeControl::FieldText(int field) const {
  return FieldDigits(field) == 2 ? FormatTwoDigits(FieldValue(field))
                                 : Format(u"%04d", FieldValue(field));
}

void DateTimeControl::DrawFields(std::u16string_view prefix, char16_t separator) const {
  DrawPrompt(PromptAttribute());
  ClearValueArea();

  const uint8_t plain = PlainAttribute(foreground_);
  int column = ValueColumn();
  const auto draw = [&](std::u16string_view text, uint8_t attribute) {
    DrawString(column, row_, text, attribute);
    column += ColumnsOf(text);
  };
  draw(u"[", plain);
  draw(prefix, plain);
  for (int field = 0; field < kFieldCount; ++field) {
    const bool is_current = focus_ && field == field_;
    draw(is_current && editing_ ? digits_ : FieldText(field),
         is_current ? FocusedAttribute() : plain);
    const char16_t closer = field + 1 < kFieldCount ? separator : u']';
    draw({&closer, 1}, plain);
  }
}

Status DateTimeControl::Process(ActionSource& source, InputRules rules) {
  if (source.ticks()) return RefreshOnTick();
  if (!focus_ || IsReadOnly() || (!source.key() && !source.pointer())) return Status::Unsupported;
  return HandleKey(source, rules);
}

// All that the pointer can do is select.
ControlAction DateTimeControl::ActionUnder(const ActionSource& source, InputRules rules) const {
  const ControlAction action = source.MappedAction();
  const PointerEventRecord* pointer = source.pointer();
  if (!pointer) return action;
  const bool hit =
      rules.whole_row_is_target ? std::cmp_equal(pointer->row, row_) : Contains(*pointer);
  return hit && action == ControlAction::Select ? action : ControlAction::None;
}

Status DateTimeControl::HandleKey(ActionSource& source, InputRules rules) {
  const ControlAction action = ActionUnder(source, rules);
  if (action == ControlAction::Abort) {
    return std::exchange(editing_, false) ? Status::Success : Status::Unsupported;
  }
  if (action == ControlAction::Numeric) {
    TypeDigit(source.key()->character);
    return Draw();
  }

  if (rules.commits_digits) CommitDigits();
  switch (action) {
    case ControlAction::Select:
    case ControlAction::Next:
      field_ = (field_ + 1) % kFieldCount;
      return Status::Success;
    case ControlAction::Previous:
      field_ = (field_ + kFieldCount - 1) % kFieldCount;
      return Status::Success;
    case ControlAction::Plus:
    case ControlAction::Minus:
      ReadValue();
      StepField(/*up=*/action == ControlAction::Plus);
      // Staying in the field holds the display still, and tells the driver when it is left.
      digits_ = FieldText(field_);
      editing_ = true;
      return Status::Success;
    default:
      return Status::Unsupported;
  }
}

// Digits enter on the right and push the oldest one out on the left.
void DateTimeControl::TypeDigit(char16_t digit) {
  if (!std::exchange(editing_, true)) {
    ReadValue();
    digits_ = FieldText(field_);
  }
  digits_.push_back(digit);
  digits_.erase(0, digits_.size() - FieldDigits(field_));
}

void DateTimeControl::CommitDigits() {
  if (!std::exchange(editing_, false)) return;
  // The clock has run on while the user typed; only this field is to change.
  ReadValue();
  SetFieldValue(static_cast<int>(ParseNumber(digits_, NumberBase::Decimal)));
  SaveOldQuestionValue(record_);
  WriteValue();

  const uint8_t storage = record_.opcode.U8(ifr::date_time::kFlags) & ifr::date_time::kStorageMask;
  if (record_.IsInteractive() && storage == ifr::date_time::kVariable) {
    InvokeFormCallback(record_, FormEvent::Change);
  }
}
