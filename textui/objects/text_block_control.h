// Static text, wrapped in a rectangle: a subtitle, a help text or a popup's message.
#pragma once

#include <optional>
#include <string>

#include "engine/post/text_drawing.h"
#include "textui/objects/base_control.h"

class TextBlockControl : public BaseControl {
 public:
  TextBlockControl() : BaseControl(MethodsOf<TextBlockControl>()) {}

  // Shows this text in place of the title of the record's opcode.
  void SetText(std::u16string text);
  void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }

  // Lets the help keys scroll a text that is longer than the block.
  void EnableScrolling() { scrolls_ = true; }

  Status OnInitialize(const ControlRecord& record);
  Status OnDraw();
  Status OnProcessAction(ActionSource& source);
  int OnGetRowCount(const FrameLayout& frame);

 private:
  std::u16string Text() const;

  std::optional<std::u16string> text_;
  TextAlignment alignment_ = TextAlignment::Left;
  bool scrolls_ = false;
  int scroll_offset_ = 0;
};
