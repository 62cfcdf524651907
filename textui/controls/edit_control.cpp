#include "textui/controls/edit_control.h"

#include <algorithm>
#include <utility>

#include "engine/post/text_drawing.h"
#include "textui/objects/screen.h"

namespace {

constexpr size_t kCharactersPerByte = 3;
constexpr size_t kShortestField = 4;  // "-128"

}  // namespace

Status EditControl::OnInitialize(const ControlRecord& record) {
  maximum_length_ = std::max(record.value_width * kCharactersPerByte, kShortestField);
  return PageControl::OnInitialize(record);
}

Status EditControl::OnDraw() {
  if (!IsShown()) return Status::Unsupported;
  DrawPrompt(PromptAttribute());

  const uint8_t typing = editing_ ? palette_.edit_foreground : palette_.focused_foreground;
  const uint8_t field = focus_ ? palette_.edit_background | typing : PlainAttribute(foreground_);
  const int field_width = std::min(static_cast<int>(maximum_length_), ValueWidth() - 2);
  ClearValueArea();
  DrawGlyphs(ValueColumn(), row_, u' ', field_width, field);
  DrawString(ValueColumn(), row_, text_, field);
  return Status::Success;
}

bool EditControl::OnSetFocus(bool focus) {
  if (!focus) editing_ = false;
  return PageControl::OnSetFocus(focus);
}

Status EditControl::Type(char16_t character) {
  if (editing_ && text_.size() >= maximum_length_) return Status::Unsupported;
  if (!std::exchange(editing_, true)) kept_text_ = std::exchange(text_, {});
  text_.push_back(character);
  return Status::Success;
}

Status EditControl::Backspace() {
  if (text_.empty()) return Status::Unsupported;
  if (!std::exchange(editing_, true)) kept_text_ = text_;
  text_.pop_back();
  return Status::Success;
}

Status EditControl::CancelEdit() {
  if (!std::exchange(editing_, false)) return Status::Unsupported;
  text_ = kept_text_;
  return Status::Success;
}
