#include "textui/controls/ref_control.h"

#include "engine/model/callbacks.h"
#include "engine/model/special_controls.h"
#include "textui/controls/control_lookup.h"
#include "textui/objects/screen.h"
#include "textui/objects/text_metrics.h"

Status RefControl::OnDraw() {
  if (!IsShown()) return Status::Unsupported;
  // The marker stands in the frame's margin.
  DrawGlyphs(column_ - kControlMargin, row_, kArrowRightGlyph, 1, PromptAttribute());
  DrawArea(column_, width_, height_ > 1 ? Prompt() : Ellipsize(Prompt(), width_),
           PromptAttribute());
  return Status::Success;
}

Status RefControl::OnProcessAction(ActionSource& source) {
  if (source.ticks()) return CountDownToRefresh() ? Status::Success : Status::Unsupported;
  if (!focus_ || ActionOf(source) != ControlAction::Select) return Status::Unsupported;
  Follow();
  return Status::Success;
}

void RefControl::Follow() {
  Notify(SubmenuNotice{record_.dest_page, record_.ref_question_id});
  if (record_.IsInteractive()) {
    if (IsRefusal(InvokeFormCallback(record_, FormEvent::Change))) {
      return Notify(SubmenuNotice{record_.page_number});
    }
    if (!FindControlByQuestion(record_.type, record_.handle, record_.question_id)) return;
  }
  RunSpecialItemAction(record_);
}

int RefControl::OnGetRowCount(const FrameLayout& frame) {
  return WrappedRowCount(Prompt(), frame.ControlWidth());
}
