#include "textui/controls/string_control.h"

#include <algorithm>

#include "engine/base/value_cache.h"
#include "engine/ifr/accessors.h"
#include "platform/base/text.h"
#include "textui/objects/text_metrics.h"
#include "textui/popups/text_entry_popup.h"
#include "textui/services/message_boxes.h"

std::u16string StringControl::Value() const {
  return Ucs2FromBytes(GetControlValue(record_).value_or(Bytes()));
}

Status StringControl::OnDraw() {
  if (!IsShown()) return Status::Unsupported;
  const std::u16string value = Value();

  // With no value to highlight, the prompt has to show the focus.
  DrawPrompt(focus_ && value.empty() ? FocusedAttribute() : PromptAttribute());
  DrawArea(ValueColumn(), ValueWidth(), height_ > 1 ? value : Ellipsize(value, ValueWidth()),
           focus_ ? FocusedAttribute() : PromptAttribute());
  return Status::Success;
}

Status StringControl::OnProcessAction(ActionSource& source) {
  if (source.ticks()) return RefreshOnTick();
  if (IsReadOnly() || ActionOf(source) != ControlAction::Select) return Status::Unsupported;

  const std::u16string text = ShowStringTextEntryPopup();
  if (text.size() < GetQuestionMinimum(record_.opcode)) {
    RunModalMessageBox(kInvalidInputRangeMessage, MessageBoxType::Ok);
    return Status::Aborted;
  }
  Bytes value(record_.value_width);
  CopyPadded(value, ElementBytes(text));
  return ReportValue(value);
}

std::u16string StringControl::ShowStringTextEntryPopup() const {
  TextEntryPopup popup(Prompt(), GetQuestionMaximum(record_.opcode), /*masked=*/false);
  popup.SetText(Value());
  popup.RunTextEntryPopupLoop();
  return popup.text();
}

int StringControl::OnGetRowCount(const FrameLayout& frame) {
  return std::max(PageControl::OnGetRowCount(frame), ValueRowCount(Value(), frame));
}
