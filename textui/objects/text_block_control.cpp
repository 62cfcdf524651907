#include "textui/objects/text_block_control.h"

#include <algorithm>

#include "engine/ifr/accessors.h"
#include "textui/objects/screen.h"
#include "textui/objects/text_layout.h"
#include "textui/objects/text_metrics.h"

Status TextBlockControl::OnInitialize(const ControlRecord& record) {
  background_ = palette_.background;
  return BaseControl::OnInitialize(record);
}

void TextBlockControl::SetText(std::u16string text) {
  if (text != text_) scroll_offset_ = 0;
  text_ = std::move(text);
}

std::u16string TextBlockControl::Text() const {
  return text_ ? *text_ : LoadText(record_.handle, GetTitleToken(record_.opcode));
}

Status TextBlockControl::OnDraw() {
  if (!IsShown()) return Status::Unsupported;
  const bool greyed = Condition() == ConditionResult::GreyedOut;
  const uint8_t text_attribute = greyed ? background_ | kGreyForeground : attribute();

  const auto lines = WrapLines(Text(), width_);
  const int line_count = static_cast<int>(lines.size());
  scroll_offset_ = std::clamp(scroll_offset_, 0, std::max(line_count - height_, 0));

  for (int i = 0; i < height_; ++i) {
    DrawGlyphs(column_, row_ + i, u' ', scrolls_ ? width_ + 1 : width_, text_attribute);
    if (scroll_offset_ + i >= line_count) continue;
    DrawAlignedString(column_, column_ + width_, row_ + i, alignment_, lines[scroll_offset_ + i],
                      text_attribute);
  }
  MarkOwnRowsDirty();
  return Status::Success;
}

Status TextBlockControl::OnProcessAction(ActionSource& source) {
  if (source.ticks()) return CountDownToRefresh() ? Status::Success : Status::Unsupported;
  if (!scrolls_ || !source.key()) return Status::Unsupported;

  const ControlAction action = source.MappedAction();
  if (action == ControlAction::HelpUp || action == ControlAction::HelpDown) {
    scroll_offset_ += action == ControlAction::HelpDown ? 1 : -1;
    Draw();
  }
  return Status::Unsupported;  // Others may want the key too.
}

int TextBlockControl::OnGetRowCount(const FrameLayout& frame) {
  return WrappedRowCount(Text(), frame.ControlWidth());
}
