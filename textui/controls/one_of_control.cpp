#include "textui/controls/one_of_control.h"

#include <algorithm>

#include "engine/base/value_cache.h"
#include "engine/base/variable_index.h"
#include "engine/boot/boot_options.h"
#include "engine/post/text_drawing.h"
#include "engine/values/order_slots.h"
#include "platform/base/text.h"
#include "textui/objects/text_metrics.h"

namespace {

constexpr int kBracketColumns = 2;

std::u16string Bracketed(const std::u16string& text) {
  return u'[' + text + u']';
}

}  // namespace

std::u16string OneOfControl::OptionText(size_t index) const {
  return index < list_.options.size() ? LoadText(list_.handle, list_.options[index].token) : u"";
}

std::optional<size_t> OneOfControl::FindOption(std::optional<uint64_t> value) const {
  if (!value) return std::nullopt;
  const auto found = std::ranges::find(list_.options, *value, &QuestionOption::value);
  if (found == list_.options.end()) return std::nullopt;
  return found - list_.options.begin();
}

bool OneOfControl::IsLoadOptionSlot() const {
  return record_.variable_index == VariableIndex::BootOrder ||
         record_.variable_index == VariableIndex::DriverOrder;
}

void OneOfControl::ReadPopupSelectValue() {
  list_ = GetOptionList(record_);
  current_ = FindOption(GetControlNumber(record_)).value_or(0);
}

// Also repairs a stored value that is none of the options.
void OneOfControl::FindCurrentOption() {
  ReadPopupSelectValue();
  if (list_.options.empty() || IsLoadOptionSlot() || FindOption(GetControlNumber(record_))) return;

  const auto lowest = std::ranges::min_element(list_.options, {}, &QuestionOption::value);
  current_ = lowest - list_.options.begin();
  if (record_.DefaultWidth() != 0) {
    current_ =
        FindOption(GetControlNumber(record_, ValueSource::OptimizedDefaults)).value_or(current_);
  }
  SetControlNumber(record_, list_.options[current_].value);
}

void OneOfControl::DrawOption(size_t index, int row) const {
  const std::u16string text = Ellipsize(OptionText(index), ValueWidth() - kBracketColumns);
  DrawString(ValueColumn(), row, Bracketed(text), ValueAttribute());
}

Status OneOfControl::OnDraw() {
  if (popup_) return popup_->Draw();
  if (!IsShown()) return Status::Unsupported;

  FindCurrentOption();
  DrawPrompt(PromptAttribute());
  ClearValueArea();
  if (height_ > 1) {
    DrawArea(ValueColumn(), ValueWidth(), Bracketed(OptionText(current_)), ValueAttribute());
  } else {
    DrawOption(current_, row_);
  }
  return Status::Success;
}

int OneOfControl::OnGetRowCount(const FrameLayout& frame) {
  ReadPopupSelectValue();
  return std::max(PageControl::OnGetRowCount(frame),
                  ValueRowCount(Bracketed(OptionText(current_)), frame));
}

Status OneOfControl::OnProcessAction(ActionSource& source) {
  if (source.ticks()) return RefreshOnTick();
  if (IsReadOnly() || !focus_) return Status::Unsupported;
  return popup_ ? ProcessPopupAction(source) : RunPopupSelectList(ActionOf(source));
}

Status OneOfControl::RunPopupSelectList(ControlAction action) {
  const bool is_step = action == ControlAction::Plus || action == ControlAction::Minus;
  if (!is_step && action != ControlAction::Select) return Status::Unsupported;

  ReadPopupSelectValue();
  if (!is_step) {
    OpenPopup();
  } else if (IsLoadOptionSlot() || record_.variable_index == VariableIndex::LegacyDevOrder) {
    SwapBootOrderEntries(/*up=*/action == ControlAction::Plus);
  } else {
    Step(/*forwards=*/action == ControlAction::Plus);
  }
  return Status::Success;
}

void OneOfControl::OpenPopup() {
  std::vector<std::u16string> texts;
  for (size_t i = 0; i < list_.options.size(); ++i) texts.push_back(OptionText(i));

  editing_ = true;
  popup_ = std::make_unique<ListPopup>();
  popup_->SetOptions(StripColorEscapes(Prompt()), std::move(texts));
  popup_->SetCurrent(current_);
  popup_->SetNotifier([this](const Notice& outcome) { popup_outcome_ = outcome; });
  popup_->Draw();
}

void OneOfControl::ClosePopup() {
  popup_.reset();
  popup_outcome_.reset();
  editing_ = false;
}

Status OneOfControl::ProcessPopupAction(ActionSource& source) {
  const Status status = popup_->ProcessAction(source);
  if (!popup_outcome_) return status;

  const Notice outcome = *popup_outcome_;
  ClosePopup();
  const auto* choice = std::get_if<PopupResult>(&outcome);
  if (choice && choice->selection != current_) ApplyPopupSelectValue(choice->selection);
  return status;
}

void OneOfControl::ApplyPopupSelectValue(size_t index) {
  current_ = index;
  ReportNumber(list_.options[index].value);
}

void OneOfControl::Step(bool forwards) {
  const size_t count = list_.options.size();
  if (count > 0) ApplyPopupSelectValue((current_ + (forwards ? 1 : count - 1)) % count);
}

// The entry that this slot's would change places with; its own when it cannot move.
std::optional<uint16_t> OneOfControl::AdjacentOrderValue(bool up) const {
  if (!IsLoadOptionSlot()) return GetAdjacentLegacyOrderValue(record_, up);

  const bool is_boot_order = record_.variable_index == VariableIndex::BootOrder;
  const LoadOptionList& list = is_boot_order ? LoadOptions().boot : LoadOptions().driver;
  const std::vector<uint16_t> order = ParseOptionOrder(CopyCacheEntry(record_.variable_index));
  const size_t count = std::min(order.size(), list.options.size());
  const size_t slot = record_.value_offset / sizeof(uint16_t);
  if (slot >= count) return std::nullopt;

  const size_t neighbour = up ? slot - 1 : slot + 1;
  const bool can_move = neighbour < count && order[slot] != list.disabled_marker &&
                        (up || order[neighbour] != list.disabled_marker);
  return order[can_move ? neighbour : slot];
}

// The value cache turns the slot's new value into a whole new order.
void OneOfControl::SwapBootOrderEntries(bool up) {
  if (const auto value = AdjacentOrderValue(up)) {
    Notify(ValueNotice{record_.variable_index, record_.value_offset, BytesOf(*value)});
  }
}
