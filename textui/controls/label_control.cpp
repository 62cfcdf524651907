#include "textui/controls/label_control.h"

#include "engine/base/defaults.h"
#include "engine/base/value_cache.h"
#include "engine/ifr/accessors.h"
#include "engine/model/callbacks.h"
#include "textui/objects/text_metrics.h"

void LabelControl::ShowFixedItem(StringId prompt, StringId help) {
  record_.handle = kEnginePackage;
  record_.type = ControlType::Label;
  record_.prompt_token = Token(prompt);
  record_.help_token = Token(help);
  SetColors(palette_.control_foreground, palette_.control_background);
}

Status LabelControl::OnInitialize(const ControlRecord& record) {
  const Status status = PageControl::OnInitialize(record);
  // A label can stand for any statement, and every statement starts with these two.
  record_.prompt_token = record_.opcode.U16(ifr::statement::kPrompt);
  record_.help_token = record_.opcode.U16(ifr::statement::kHelp);
  return status;
}

Status LabelControl::OnDraw() {
  if (!IsShown()) return Status::Unsupported;
  DrawArea(column_, width_, Prompt(), ValueAttribute());
  return Status::Success;
}

Status LabelControl::OnProcessAction(ActionSource& source) {
  if (!source.key() || source.MappedAction() != ControlAction::Select) return Status::Unsupported;
  Notify({});
  return Status::Success;
}

int LabelControl::OnGetRowCount(const FrameLayout& frame) {
  return WrappedRowCount(Prompt(), frame.ControlWidth());
}

Status ActionControl::OnProcessAction(ActionSource& source) {
  if (source.ticks()) return OnTick();
  if (ActionOf(source) != ControlAction::Select) return Status::Unsupported;

  if (record_.Has(ControlRecord::kResetRequired)) Values().reset_needed = true;
  SendActionConfigString(record_);
  if (record_.IsInteractive()) InvokeFormCallback(record_, FormEvent::Change);
  return Status::Success;
}

Status ActionControl::OnTick() {
  // Without an interval the count comes round to 0 after 256 ticks, so that an action which
  // refreshes itself is still called.
  if (++ticks_ != record_.RefreshInterval()) return Status::Unsupported;
  ticks_ = 0;
  const bool refreshes_itself = GetSuppressIfValue(record_.conditions) == kSelfRefreshingAction;
  return refreshes_itself && record_.IsInteractive() ? InvokeActionCallback(record_)
                                                     : Status::Success;
}

Status ResetButtonControl::OnProcessAction(ActionSource& source) {
  if (source.MappedAction() != ControlAction::Select || !record_.opcode.Is(ifr::Op::ResetButton)) {
    return Status::Unsupported;
  }
  return LoadDefaultStore(record_, record_.opcode.U16(ifr::reset_button::kDefaultId));
}
