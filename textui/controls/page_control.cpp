#include "textui/controls/page_control.h"

#include "engine/base/storage.h"
#include "engine/ifr/accessors.h"
#include "engine/model/callbacks.h"
#include "engine/post/text_drawing.h"
#include "textui/controls/control_lookup.h"
#include "textui/objects/screen.h"
#include "textui/objects/text_metrics.h"

Status PageControl::OnInitialize(const ControlRecord& record) {
  value_offset_ = TextLayout().value_column;
  SetColors(palette_.control_foreground, palette_.control_background);
  const Status status = BaseControl::OnInitialize(record);
  if (record_.help_token == 0) record_.help_token = GetHelpToken(record_.opcode);
  return status;
}

bool PageControl::OnSetFocus(bool focus) {
  if (focus && Condition() != ConditionResult::None) return false;
  focus_ = focus;
  return true;
}

int PageControl::OnGetRowCount(const FrameLayout& frame) {
  return WrappedRowCount(Prompt(), value_offset_ - frame.left - kControlMargin);
}

int PageControl::ValueRowCount(std::u16string_view value, const FrameLayout& frame) const {
  return WrappedRowCount(value, frame.ControlWidth() - value_offset_);
}

std::u16string PageControl::Prompt() const {
  return LoadText(record_.handle, record_.prompt_token);
}

uint8_t PageControl::PlainAttribute(uint8_t foreground) const {
  return background_ | (Condition() == ConditionResult::GreyedOut ? kGreyForeground : foreground);
}

uint8_t PageControl::FocusedAttribute() const {
  return palette_.focused_background | palette_.focused_foreground;
}

uint8_t PageControl::PromptAttribute() const {
  return PlainAttribute(focus_ ? palette_.focused_prompt_foreground : palette_.prompt_foreground);
}

uint8_t PageControl::ValueAttribute() const {
  return focus_ ? FocusedAttribute() : PlainAttribute(foreground_);
}

void PageControl::DrawArea(int column, int width, std::u16string_view text,
                           uint8_t attribute) const {
  if (height_ > 1) {
    DrawTextLines(column, row_, width, height_, text, attribute);
  } else {
    DrawString(column, row_, CutToColumns(text, width), attribute);
  }
  MarkOwnRowsDirty();
}

void PageControl::DrawPrompt(uint8_t attribute) const {
  DrawArea(column_, value_offset_ - column_, Prompt(), attribute);
}

void PageControl::ClearValueArea() const {
  DrawGlyphs(ValueColumn(), row_, u' ', ValueWidth(), attribute());
}

ControlAction PageControl::ActionOf(const ActionSource& source) const {
  if (source.pointer() && !Contains(*source.pointer())) return ControlAction::None;
  return source.MappedAction();
}

Status PageControl::RefreshOnTick() {
  if (editing_ || IsCurrentPageEditing() || !CountDownToRefresh()) return Status::Unsupported;
  return RefreshQuestionValue(record_);
}

Status PageControl::ReportValue(ByteView value) {
  SaveOldQuestionValue(record_);
  Notify(ValueNotice{record_.variable_index, record_.value_offset, value});
  const bool refused =
      record_.IsInteractive() && IsRefusal(InvokeFormCallback(record_, FormEvent::Change));
  return refused ? Status::Aborted : Status::Success;
}

Status PageControl::ReportNumber(uint64_t value) {
  Bytes bytes(record_.value_width);
  StoreUnsigned(bytes, value);
  return ReportValue(bytes);
}
