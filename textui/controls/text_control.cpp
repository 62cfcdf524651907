#include "textui/controls/text_control.h"

#include <algorithm>

#include "engine/ifr/accessors.h"
#include "textui/objects/text_metrics.h"

std::u16string TextControl::SecondText() const {
  return LoadText(record_.handle, GetSecondTextToken(record_.opcode));
}

Status TextControl::OnDraw() {
  if (!IsShown()) return Status::Unsupported;
  const uint8_t grey = background_ | kGreyForeground;
  DrawPrompt(grey);
  DrawArea(ValueColumn(), ValueWidth(), SecondText(), grey);
  return Status::Success;
}

Status TextControl::OnProcessAction(ActionSource& source) {
  return source.ticks() && CountDownToRefresh() ? Status::Success : Status::Unsupported;
}

int TextControl::OnGetRowCount(const FrameLayout& frame) {
  return std::max(PageControl::OnGetRowCount(frame), ValueRowCount(SecondText(), frame));
}
