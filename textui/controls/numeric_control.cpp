#include "textui/controls/numeric_control.h"

#include <algorithm>

#include "engine/base/value_cache.h"
#include "engine/ifr/accessors.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "textui/services/message_boxes.h"

namespace {

NumberBase BaseOf(IfrOpcode opcode) {
  const uint8_t display = GetNumericDisplay(opcode);
  if (!opcode.Is(ifr::Op::Numeric) || display == ifr::numeric::kHexadecimal) {
    return NumberBase::Hexadecimal;
  }
  return display == ifr::numeric::kSignedDecimal ? NumberBase::SignedDecimal : NumberBase::Decimal;
}

}  // namespace

Status NumericControl::OnInitialize(const ControlRecord& record) {
  const Status status = EditControl::OnInitialize(record);
  if (IsError(status)) return status;

  base_ = BaseOf(record.opcode);
  minimum_ = FromStorage(GetQuestionMinimum(record.opcode));
  maximum_ = FromStorage(GetQuestionMaximum(record.opcode));
  step_ = GetQuestionStep(record.opcode);
  return Status::Success;
}

NumericControl::Number NumericControl::FromStorage(uint64_t bits) const {
  if (base_ != NumberBase::SignedDecimal) return bits;
  return LoadSigned(BytesOf(bits).first(std::min<size_t>(record_.value_width, sizeof(bits))));
}

// The stored value; when that is out of range, the default brought into range.
NumericControl::Number NumericControl::ShownValue() const {
  const Number value = FromStorage(GetControlNumber(record_).value_or(0));
  if (IsNumericInRange(value)) return value;
  const uint64_t fallback = GetControlNumber(record_, ValueSource::OptimizedDefaults).value_or(0);
  return std::min(std::max(FromStorage(fallback), minimum_), maximum_);
}

std::u16string NumericControl::FormatNumericValue(Number value) const {
  if (base_ == NumberBase::SignedDecimal) return Format(u"%d", static_cast<int64_t>(value));
  return Format(base_ == NumberBase::Hexadecimal ? u"%x" : u"%u", static_cast<uint64_t>(value));
}

// Nothing for a number beyond 64 bits. An empty text, or one with two signs, means the minimum.
std::optional<NumericControl::Number> NumericControl::TypedValue() const {
  std::u16string_view digits = text_;
  const bool negative = digits.starts_with(u'-');
  if (digits.empty() || (negative && std::ranges::count(digits, u'-') > 1)) return minimum_;

  if (negative || digits.starts_with(u'+')) digits.remove_prefix(1);
  digits = digits.substr(0, digits.find_first_of(u"+-"));
  if (digits.empty()) return 0;
  const auto magnitude = ParseUnsigned(digits, base_ == NumberBase::Hexadecimal ? 16 : 10);
  if (!magnitude) return std::nullopt;
  return negative ? -Number{*magnitude} : Number{*magnitude};
}

bool NumericControl::SuitsBase(char16_t character) const {
  return base_ == NumberBase::Hexadecimal ? HexDigitValue(character).has_value()
                                          : IsAsciiDigit(character);
}

Status NumericControl::OnDraw() {
  if (!editing_) text_ = FormatNumericValue(ShownValue());
  return EditControl::OnDraw();
}

Status NumericControl::OnProcessAction(ActionSource& source) {
  if (source.key() || source.pointer()) return HandleNumericControlKey(source);
  return NumericControlTickAction(source);
}

Status NumericControl::NumericControlTickAction(ActionSource& source) {
  return source.ticks() ? RefreshOnTick() : Status::Unsupported;
}

Status NumericControl::HandleNumericControlKey(ActionSource& source) {
  if (IsReadOnly()) return Status::Unsupported;
  if (!editing_) text_ = FormatNumericValue(ShownValue());

  const ControlAction action = ActionOf(source);
  const char16_t character = source.key() ? source.key()->character : u'\0';
  switch (action) {
    case ControlAction::Select:
      return Commit();
    case ControlAction::Plus:
    case ControlAction::Minus:
      if (!editing_) return StepNumericValue(/*up=*/action == ControlAction::Plus);
      return base_ == NumberBase::SignedDecimal ? Type(character) : Status::Unsupported;
    case ControlAction::Backspace:
      return Backspace();
    case ControlAction::Alpha:
    case ControlAction::Numeric:
      return SuitsBase(character) ? Type(character) : Status::Unsupported;
    default:
      if (editing_ && !(source.pointer() && Contains(*source.pointer()))) Commit();
      return Status::Unsupported;  // The frame or the page acts on the key.
  }
}

// A step that would pass a limit does nothing.
Status NumericControl::StepNumericValue(bool up) {
  if (step_ == 0) return Status::Unsupported;
  const Number value = ShownValue() + (up ? step_ : -step_);
  if (IsNumericInRange(value)) ReportNumber(static_cast<uint64_t>(value));
  return Status::Success;
}

Status NumericControl::Commit() {
  const std::optional<Number> value = TypedValue();
  if (!value || !IsNumericInRange(*value)) {
    RunModalMessageBox(kInvalidInputRangeMessage, MessageBoxType::Ok);
    CancelEdit();
    return Status::Success;
  }
  editing_ = false;
  ReportNumber(static_cast<uint64_t>(*value));
  return Status::Success;
}
