/*
 * Shows a column of controls in a fixed area and moves focus and scrolling through it. The visible
 * part is the run from first_visible_ to last_visible_, which the two scroll functions compute
 * from control heights; screen positions follow at the next draw. Drawing sets sizes, then the
 * run, then repairs the focus, each step needing the one before. A key goes to the focused control
 * first and moves the focus only if that control declines it.
 */
#include "textui/application/frame.h"

#include <algorithm>

#include "engine/base/model.h"
#include "textui/application/application.h"
#include "textui/application/scroll_bar.h"
#include "textui/objects/screen.h"

Frame::Frame(Application& application, const FrameLayout& layout, const PageRecord& page)
    : BaseObject(MethodsOf<Frame>()),
      application_(application),
      layout_(layout),
      page_number_(page.page_number) {
  FillFrameByKind(page);
}

BaseControl* Frame::FocusedControl() const {
  return focused_ && *focused_ < controls_.size() ? controls_[*focused_].get() : nullptr;
}

bool Frame::FocusFrameControl(size_t index) {
  if (index >= controls_.size() || !controls_[index]->SetFocus(true)) return false;
  // The old control loses the focus only once the new one has accepted it, so a refusal changes
  // nothing.
  if (FocusedControl() && focused_ != index) FocusedControl()->SetFocus(false);
  focused_ = index;
  return true;
}

void Frame::FocusAndReveal(size_t index) {
  if (!FocusFrameControl(index)) return;
  // Scrolling adds up control heights, so these must be current first.
  LayoutFrameControls();
  // Scrolls up if the control lies above the visible run; the next line scrolls down if it lies
  // below.
  ScrollToTop(std::min(first_visible_, index));
  if (index > last_visible_) ScrollToBottom(index);
}

void Frame::FocusQuestion(uint16_t question_id) {
  const auto found = std::ranges::find(controls_, question_id,
                                       [](auto& control) { return control->record().question_id; });
  // If nothing is found, the index equals the size, which FocusFrameControl() turns down.
  FocusAndReveal(found - controls_.begin());
}

void Frame::Rewind() {
  first_visible_ = 0;
  if (!controls_.empty()) FocusFirstOf(0, controls_.size() - 1, /*backwards=*/false);
}

void Frame::DropFocus() {
  if (FocusedControl()) FocusedControl()->SetFocus(false);
  focused_.reset();
}

// Focuses the first control of the range that accepts, or going backwards the last.
bool Frame::FocusFirstOf(size_t first, size_t last, bool backwards) {
  for (size_t i = first; i <= last; ++i) {
    // Backwards, the range 3 to 5 is tried as 5, 4, 3. A range with first above last is empty and
    // gives false.
    if (FocusFrameControl(backwards ? last - (i - first) : i)) return true;
  }
  return false;
}

int Frame::RowsOf(size_t index) const {
  // Hidden controls take no rows, yet they keep their index and can be part of the visible run.
  return controls_[index]->IsShown() ? controls_[index]->height() : 0;
}

int Frame::RowsBefore(size_t index) const {
  int rows = 0;
  for (size_t i = 0; i < index; ++i) rows += RowsOf(i);
  return rows;
}

// The nearest shown control from `start` on, itself included. `start` may be one off either end.
std::optional<size_t> Frame::FindShown(size_t start, bool backwards) const {
  // Stepping below 0 wraps to the largest size_t, which ends the loop just as running past the end
  // does.
  for (size_t i = start; i < controls_.size(); backwards ? --i : ++i) {
    if (controls_[i]->IsShown()) return i;
  }
  return std::nullopt;
}

void Frame::ScrollToTop(size_t first) {
  first_visible_ = last_visible_ = first;
  int rows = RowsOf(first);
  // With 10 usable rows and heights 4, 3, 3, 2 the sums are 4, 7, 10, 12, so the run from 0 ends
  // at index 2. The first control belongs to the run whatever its height.
  while (last_visible_ + 1 < controls_.size() &&
         (rows += RowsOf(last_visible_ + 1)) <= UsableRows()) {
    ++last_visible_;
  }
}

void Frame::ScrollToBottom(size_t last) {
  first_visible_ = last_visible_ = last;
  int rows = RowsOf(last);
  while (first_visible_ > 0 && (rows += RowsOf(first_visible_ - 1)) <= UsableRows()) {
    --first_visible_;
  }
}

void Frame::LayoutFrameControls() {
  if (kind() != FrameKind::Controls) return;
  for (const auto& control : controls_) {
    if (!control->IsShown()) continue;
    // The cap keeps a single control from being taller than the frame.
    control->SetSize(layout_.ControlWidth(), std::min(control->GetRowCount(layout_), UsableRows()));
  }
}

void Frame::PlaceControls() {
  LayoutFrameControls();
  // If everything fits, the list goes back to the top. Otherwise the start stays and the end is
  // computed again, as heights may have changed.
  ScrollToTop(RowsBefore(controls_.size()) <= UsableRows() ? 0 : first_visible_);
  if (kind() != FrameKind::Controls) return;

  int row = layout_.top;
  // The step adds the height of the control just placed and then moves on: from row 3, heights 2
  // and 1 put the controls at rows 3 and 5.
  for (size_t i = first_visible_; i <= last_visible_; row += RowsOf(i++)) {
    controls_[i]->SetPosition(controls_[i]->column(), row);
  }
}

// A change of some value may have greyed out or hidden the focused control.
void Frame::RepairFocus() {
  // The help text cannot show a focus, but holds it so that it gets the keys that scroll it.
  if (kind() == FrameKind::ItemHelp) return;
  // Offering the focus to the same control again shows whether it still accepts it.
  if (focused_ && FocusFrameControl(*focused_)) return;
  DropFocus();
  FocusFirstOf(first_visible_, last_visible_, /*backwards=*/false);
}

Status Frame::OnDraw() {
  if (!layout_.shown || controls_.empty()) return Status::Unsupported;
  // During an edit only that control is drawn; layout, scrolling and focus stay as they are.
  if (FocusedControl() && FocusedControl()->editing()) {
    FocusedControl()->Draw();
    return Status::Success;
  }

  for (int i = 0; i < UsableRows() && page_number_ != kRootPage; ++i) {
    DrawGlyphs(layout_.left, layout_.top + i, u' ', layout_.width,
               layout_.foreground | layout_.background);
  }
  PlaceControls();
  RepairFocus();
  for (size_t i = first_visible_; i <= last_visible_; ++i) controls_[i]->Draw();
  if (kind() == FrameKind::Controls && page_number_ != kRootPage) DrawScrollBar();
  MarkRowsDirty(layout_.top, layout_.top + layout_.height - 1);
  return Status::Success;
}

void Frame::DrawScrollBar() {
  const int total_rows = RowsBefore(controls_.size());
  if (total_rows <= UsableRows()) return EraseFrameScrollBar(layout_);
  // at_end ignores hidden controls, so a hidden tail does not count as more to scroll to.
  DrawFrameScrollBar(layout_, {.total_rows = total_rows,
                               .rows_above = RowsBefore(first_visible_),
                               .rows_above_last = RowsBefore(last_visible_),
                               .at_end = !FindShown(last_visible_ + 1, /*backwards=*/false)});
}

Status Frame::OnProcessAction(ActionSource& source) {
  if (controls_.empty()) return Status::Unsupported;
  if (source.ticks()) return ProcessTick(source);
  return source.key() ? ProcessKey(source) : Status::Unsupported;
}

Status Frame::ProcessTick(ActionSource& source) {
  // A copy, because the action in `source` may be gone after the first control.
  const TimerTicks ticks = *source.ticks();
  bool handled = false;
  for (const auto& control : controls_) {
    source.SetAction(ticks);  // A driver that is called back may open a box, which uses it up.
    if (!IsError(control->ProcessAction(source))) handled = true;
  }
  return handled ? Status::Success : Status::Unsupported;
}

Status Frame::ProcessKey(ActionSource& source) {
  if (FocusedControl()) {
    const Status status = FocusedControl()->ProcessAction(source);
    if (!IsError(status)) return status;
  }
  // The control may have used up the key and still returned an error; the code below dereferences
  // it.
  if (!source.key()) return Status::Unsupported;

  // The user stays where they are until the page's values are consistent.
  const ControlAction action = source.MappedAction();
  const PageRecord* page = GetPageRecord(page_number_);
  const bool leads_away = action != ControlAction::None || application_.IsHotKey(*source.key());
  if (leads_away && page && CheckInconsistentIf(*page)) {
    // The application is offered the action after the page, so without this its hot key would
    // still run.
    source.ClearAction();
    return Status::Unsupported;
  }
  if (kind() != FrameKind::Controls) return Status::Unsupported;

  switch (action) {
    case ControlAction::Up:
    case ControlAction::Down:
      MoveFrameFocus(/*up=*/action == ControlAction::Up);
      return Status::Success;
    case ControlAction::Home:
      // With the start at 0, FocusPreviousFrameScreen() skips its scroll back and fills the frame
      // from the top. End does the same from the other side.
      first_visible_ = 0;
      [[fallthrough]];
    case ControlAction::PageUp:
      FocusPreviousFrameScreen();
      return Status::Success;
    case ControlAction::End:
      last_visible_ = controls_.size() - 1;
      [[fallthrough]];
    case ControlAction::PageDown:
      FocusNextFrameScreen();
      return Status::Success;
    default:
      return Status::Unsupported;
  }
}

// At the edge of the frame, a key scrolls by one control even if that takes no focus, so that
// long runs of text can be read.
void Frame::MoveFrameFocus(bool up) {
  // Without a focus, or with one outside the visible run, the search starts at the edge in the
  // direction of travel.
  const size_t start = std::clamp(focused_.value_or(up ? first_visible_ : last_visible_),
                                  first_visible_, last_visible_);
  // The test for start > 0 keeps start - 1 from wrapping to a huge end of the range.
  if (up ? start > 0 && FocusFirstOf(first_visible_, start - 1, up)
         : FocusFirstOf(start + 1, last_visible_, up)) {
    return;
  }

  // At index 0, first_visible_ - 1 wraps, and FindShown() then finds nothing; the else branch goes
  // round to the other end of the list.
  if (const auto next = FindShown(up ? first_visible_ - 1 : last_visible_ + 1, up)) {
    up ? ScrollToTop(*next) : ScrollToBottom(*next);
    FocusFrameControl(*next);
  } else {
    up ? ScrollToBottom(controls_.size() - 1) : ScrollToTop(0);
    FocusFirstOf(first_visible_, last_visible_, up);
  }
  // The scroll may have left the old focus out of sight. An empty focused_ compares less than any
  // index, and dropping it again does no harm.
  if (focused_ < first_visible_ || focused_ > last_visible_) DropFocus();
}

void Frame::FocusPreviousFrameScreen() {
  if (first_visible_ > 0) ScrollToBottom(first_visible_ - 1);
  // Fills the frame when the top is reached. With 10 rows, one-row controls and the run starting
  // at 3, the scroll above shows just 0 to 2, and this widens it to 0 to 9.
  if (first_visible_ == 0) ScrollToTop(0);
  if (!FocusFirstOf(first_visible_, last_visible_, /*backwards=*/false)) DropFocus();
}

void Frame::FocusNextFrameScreen() {
  // Needs at least one control; OnProcessAction() returns early for an empty frame.
  const size_t last = controls_.size() - 1;
  if (last_visible_ < last) ScrollToTop(last_visible_ + 1);
  // Fills the last screen from the end: with 12 one-row controls and 10 rows, the run 10 to 11
  // becomes 2 to 11.
  if (last_visible_ == last) ScrollToBottom(last);
  if (!FocusFirstOf(first_visible_, last_visible_, /*backwards=*/true)) DropFocus();
}
