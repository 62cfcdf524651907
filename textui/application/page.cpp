#include "textui/application/page.h"

#include <algorithm>

#include "engine/base/save.h"
#include "engine/model/package_queue.h"
#include "textui/application/application.h"
#include "textui/objects/text_metrics.h"

Page::Page(Application& application, const PageRecord& record)
    : BaseObject(MethodsOf<Page>()),
      application_(application),
      form_(record),
      number_(record.page_number),
      parent_(record.parent_page),
      title_row_token_(record.title_row_token),
      layout_(TextLayout()) {
  for (const FrameLayout& frame : layout_.frames) {
    frames_[static_cast<size_t>(frame.kind)] = std::make_unique<Frame>(application, frame, record);
  }
}

bool Page::IsPageControlEditing() const {
  return std::ranges::any_of(frames_, [](const auto& frame) {
    return frame->FocusedControl() && frame->FocusedControl()->editing();
  });
}

void Page::UpdateHelpFrame() {
  const BaseControl* control = controls_frame().FocusedControl();
  const bool has_help = control && control->has_focus();
  FrameOf(FrameKind::ItemHelp)
      .SetFrameText(has_help ? LoadText(control->record().handle, control->record().help_token)
                             : u"");
}

Status Page::OnDraw() {
  if (application_.redraw) application_.page_change = PageChange::None;
  if (IsPageControlEditing()) return controls_frame().Draw();

  FrameOf(FrameKind::Title)
      .SetFrameText(title_row_token_ != 0 ? LoadText(form_.handle, title_row_token_)
                                          : EngineString(StringId::Title));
  FrameOf(FrameKind::NavigationHelp).SetFrameText(EngineString(StringId::NavigationHelp));
  FrameOf(FrameKind::Footer).SetFrameText(EngineString(StringId::VersionLine));

  for (const FrameLayout& frame : layout_.frames) {
    // Drawing the controls, which come before the help, may move the focus.
    if (frame.kind == FrameKind::ItemHelp) UpdateHelpFrame();
    FrameOf(frame.kind).Draw();
  }
  return Status::Success;
}

Status Page::OnProcessAction(ActionSource& source) {
  Status status = Dispatch(source);
  if (PackageChangePending() && !IsPageControlEditing()) {
    // The engine marks the pages as stale, and the run loop rebuilds them once we have returned.
    DrainPackageNotifications();
    status = Status::Success;
  }
  if (status == Status::Success) application_.RecordPageChange(number_);
  return status;
}

Status Page::Dispatch(ActionSource& source) {
  for (const auto& frame : frames_) {
    if (frame->ProcessAction(source) == Status::Success) return Status::Success;
  }
  if (source.key() && IsModalPage(number_)) source.ClearAction();
  if (IsModalPage(number_) || source.MappedAction() != ControlAction::Abort) {
    return Status::Unsupported;
  }
  return GoBack();
}

Status Page::GoBack() {
  if (parent_ == kRootPage) {
    // A link may have led here from another tab.
    const std::optional<uint16_t> previous = application_.history().FindPageHistoryEntry(number_);
    if (!previous) return Status::NotFound;
    application_.OpenPage(*previous);
    return Status::Success;
  }
  if (parent_ == number_) return Status::Unsupported;
  LeaveSubPage();
  return Status::Success;
}

void Page::LeaveSubPage() {
  const PageRecord* record = GetPageRecord(number_);
  if (record && CheckInconsistentIf(*record)) return;
  controls_frame().Rewind();
  application_.OpenPage(application_.history().FindPageHistoryEntry(number_).value_or(parent_));
}

void Page::GoToParentPage() {
  if (parent_ == kRootPage) {
    application_.exit = ExitWithoutSaving();
  } else if (parent_ != number_) {
    LeaveSubPage();
    application_.RecordPageChange(number_);
  }
}
