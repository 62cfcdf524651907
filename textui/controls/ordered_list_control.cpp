#include "textui/controls/ordered_list_control.h"

#include <algorithm>

#include "engine/base/value_cache.h"
#include "engine/base/variable_index.h"

// Reads the options and brings them into the stored order.
void OrderedListControl::SortOrderedListItems() {
  list_ = GetOptionList(record_);
  auto& options = list_.options;
  const Bytes stored = GetControlValue(record_).value_or(Bytes());
  const size_t width = GetOptionValueWidth(record_);

  for (size_t position = 0; position < options.size(); ++position) {
    const auto entry = Slice(stored, position * width, width);
    if (!entry) break;
    const auto rest = std::span(options).subspan(position + 1);
    const auto found = std::ranges::find(rest, LoadUnsigned(*entry), &QuestionOption::value);
    if (found != rest.end()) std::swap(options[position], *found);
  }
}

Status OrderedListControl::OnDraw() {
  if (popup_) return popup_->Draw();
  if (!IsShown()) return Status::Unsupported;

  SortOrderedListItems();
  DrawPrompt(PromptAttribute());
  const int rows = std::min(static_cast<int>(list_.options.size()), height_);
  for (int i = 0; i < rows; ++i) DrawOption(i, row_ + i);
  return Status::Success;
}

int OrderedListControl::OnGetRowCount(const FrameLayout& frame) {
  const int entries = static_cast<int>(GetOptionList(record_).options.size());
  return std::max(PageControl::OnGetRowCount(frame), entries);
}

Status OrderedListControl::OnProcessAction(ActionSource& source) {
  if (source.ticks()) return RefreshOnTick();
  if (IsReadOnly() || !focus_) return Status::Unsupported;
  if (popup_) return ProcessReordering(source);
  if (ActionOf(source) != ControlAction::Select) return Status::Unsupported;

  SortOrderedListItems();
  OpenPopup();
  return Status::Success;
}

Status OrderedListControl::ProcessReordering(ActionSource& source) {
  const Status status = popup_->ProcessAction(source);
  current_ = popup_->current();
  if (popup_outcome_) {
    ClosePopup();
    dragging_ = false;
    ReportValue(BuildOrderedListValue());
    return status;
  }

  ControlAction action = source.MappedAction();
  if (source.pointer()) action = DragAction(*source.pointer(), action);
  if (action != ControlAction::Plus && action != ControlAction::Minus) return status;
  const Status moved = MoveOrderedListItem(/*up=*/action == ControlAction::Plus);
  // A key is the popup's even at the end of the list.
  return source.key() ? status : moved;
}

// Turns a drag of the current entry into moves.
ControlAction OrderedListControl::DragAction(const PointerEventRecord& pointer,
                                             ControlAction action) {
  if (!popup_->Contains(pointer) || action == ControlAction::Select) return ControlAction::None;

  const int distance = static_cast<int>(pointer.row) - popup_->CurrentRow();
  dragging_ = action == ControlAction::Pointer2 && (dragging_ || distance == 0);
  if (!dragging_ || distance == 0) return ControlAction::None;
  return distance < 0 ? ControlAction::Plus : ControlAction::Minus;
}

Status OrderedListControl::MoveOrderedListItem(bool up) {
  const size_t target = up ? current_ - 1 : current_ + 1;
  if (target >= list_.options.size()) return Status::NotFound;

  std::swap(list_.options[current_], list_.options[target]);
  popup_->SwapEntries(current_, target);
  popup_->SetCurrent(target);
  current_ = target;
  return popup_->Draw();
}

Bytes OrderedListControl::BuildOrderedListValue() const {
  const bool is_boot_list = record_.variable_index == VariableIndex::BootOrder ||
                            record_.variable_index == VariableIndex::LegacyDevOrder;
  const size_t width = is_boot_list ? sizeof(uint16_t) : GetOptionValueWidth(record_);

  Bytes value(list_.options.size() * width);
  for (size_t i = 0; i < list_.options.size(); ++i) {
    StoreUnsigned(std::span(value).subspan(i * width, width), list_.options[i].value);
  }
  if (!is_boot_list) value.resize(record_.value_width);
  return value;
}
