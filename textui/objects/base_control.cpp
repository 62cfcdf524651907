#include "textui/objects/base_control.h"

#include "engine/post/text_screen.h"

BaseControl::BaseControl(const ControlMethodTable& methods)
    : BaseObject(methods), palette_(RunControlColorsHook()) {}

Status BaseControl::OnInitialize(const ControlRecord& record) {
  if (!record.opcode || !record.Has(ControlRecord::kValid)) return Status::Unsupported;
  record_ = record;
  refresh_countdown_ = record.RefreshInterval();
  return Status::Success;
}

void BaseControl::SetPosition(int column, int row) {
  column_ = column;
  row_ = row;
}

void BaseControl::OnSetSize(int width, int height) {
  width_ = width;
  height_ = height;
}

void BaseControl::SetColors(uint8_t foreground, uint8_t background) {
  if (foreground != 0) foreground_ = foreground;
  if (background != 0) background_ = background;
}

ConditionResult BaseControl::Condition() const {
  return record_.opcode ? EvaluateControlConditions(record_) : ConditionResult::None;
}

bool BaseControl::IsShown() const {
  const ConditionResult condition = Condition();
  return condition == ConditionResult::None || condition == ConditionResult::GreyedOut;
}

bool BaseControl::Contains(const PointerEventRecord& pointer) const {
  const int64_t column = pointer.column;
  const int64_t row = pointer.row;
  return column >= column_ && column < column_ + width_ && row >= row_ && row < row_ + height_;
}

void BaseControl::MarkOwnRowsDirty() const {
  if (height_ > 0) MarkRowsDirty(row_, row_ + height_ - 1);
}

bool BaseControl::CountDownToRefresh() {
  if (refresh_countdown_ == 0 || --refresh_countdown_ != 0) return false;
  refresh_countdown_ = record_.RefreshInterval();
  return true;
}
