// What the controls of a page share: a prompt on the left, a value to its right, and the way they
// take the focus, refresh themselves and report a new value.
#pragma once

#include <string>
#include <string_view>

#include "textui/objects/base_control.h"
#include "textui/objects/text_layout.h"

class PageControl : public BaseControl {
 public:
  Status OnInitialize(const ControlRecord& record);

  // A control that is greyed out or hidden refuses the focus.
  bool OnSetFocus(bool focus);

  // The rows of the prompt in the prompt column.
  int OnGetRowCount(const FrameLayout& frame);

 protected:
  explicit PageControl(const ControlMethodTable& methods) : BaseControl(methods) {}

  std::u16string Prompt() const;
  bool IsReadOnly() const { return record_.Has(ControlRecord::kReadOnly); }
  int ValueColumn() const { return column_ + value_offset_; }
  int ValueWidth() const { return width_ - value_offset_; }
  int ValueRowCount(std::u16string_view value, const FrameLayout& frame) const;

  // The foreground on the control's background, or grey when the control is greyed out.
  uint8_t PlainAttribute(uint8_t foreground) const;
  uint8_t FocusedAttribute() const;
  uint8_t PromptAttribute() const;
  uint8_t ValueAttribute() const;

  // Cuts the text to one row, or wraps it when the control is taller.
  void DrawArea(int column, int width, std::u16string_view text, uint8_t attribute) const;
  void DrawPrompt(uint8_t attribute) const;
  void ClearValueArea() const;

  // What a key, or a pointer event on the control, means.
  ControlAction ActionOf(const ActionSource& source) const;

  // Counts a tick and reads the question again when that is due. While anything on the page is
  // being edited, time stands still.
  Status RefreshOnTick();

  // Hands the value to the frame and then to the form's driver. Aborted when the driver refuses.
  Status ReportValue(ByteView value);
  Status ReportNumber(uint64_t value);

  int value_offset_ = 0;
};
