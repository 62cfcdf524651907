#include "frontend/items/timed_refresh.h"

#include <algorithm>

#include "engine/base/storage.h"
#include "engine/ifr/accessors.h"
#include "engine/model/callbacks.h"
#include "frontend/items/item_widgets.h"
#include "frontend/items/pages.h"
#include "frontend/items/question_rows.h"
#include "frontend/session/setup_run.h"
#include "widgets/containers/transition.h"

namespace {

// What a control's refresh interval is divided by to give the countdown.
constexpr int kClockIntervalDivisor = 5;
constexpr int kIntervalDivisor = 10;
constexpr uint8_t kMonitorIntervalSeconds = 3;

uint8_t CountdownOf(const ItemRecord& record) {
  const int interval = record.control ? record.control->RefreshInterval() : 0;
  if (record.ControlOfType(ControlType::Action)) return static_cast<uint8_t>(interval);
  const bool is_clock =
      record.ControlOfType(ControlType::Date) || record.ControlOfType(ControlType::Time);
  if (!is_clock && record.refresh_interval) return record.refresh_interval;
  if (interval == 0) return 0;
  return static_cast<uint8_t>(
      std::max(1, interval / (is_clock ? kClockIntervalDivisor : kIntervalDivisor)));
}

enum class Refresh { Nothing, Reread, CalledBack };

// Such an action stands below a row whose text its driver keeps up to date.
Refresh RefreshAction(PageItem& item, const ControlRecord& control) {
  if (GetSuppressIfValue(control.conditions) == kSelfRefreshingAction) {
    if (control.IsInteractive()) InvokeActionCallback(control);
    PageItem* row = item.parent;
    if (row && row->parent) {
      const auto& rows = row->parent->children;
      const auto place = std::ranges::find(rows, Ref<PageItem>(row));
      if (place != rows.begin()) {
        for (const Ref<PageItem>& part : place[-1]->children) part->Raise(Dirty::Value);
      }
    }
  }
  item.Raise(Dirty::Value);
  return Refresh::Reread;
}

Refresh PollQuestion(const ControlRecord& control) {
  if (IsSetupForm(Pages().current_page_number, FormId::Monitor) && IsPointerDriverBusy()) {
    return Refresh::Nothing;
  }
  if (!TransitionIdle()) return Refresh::Nothing;
  if (!control.IsInteractive() || control.type == ControlType::String) return Refresh::Reread;
  SaveOldQuestionValue(control);
  InvokeFormCallback(control, FormEvent::Change);
  return Refresh::CalledBack;
}

Refresh RefreshQuestion(PageItem& item) {
  const ControlRecord control = *item.record->control;
  if (control.type == ControlType::Action) return RefreshAction(item, control);
  const bool polled = control.type == ControlType::OneOf || control.type == ControlType::Checkbox ||
                      control.type == ControlType::String;
  if (polled && item.record->refresh_interval) return PollQuestion(control);
  // Refreshing would close an open drop-down.
  if (control.type == ControlType::OneOf && !TransitionIdle()) return Refresh::Nothing;
  return IsError(RefreshQuestionValue(control)) ? Refresh::Nothing : Refresh::Reread;
}

bool RefreshLiveValue(PageItem& item) {
  if (!TransitionIdle() || TimedRefresh().change_underway || IsPointerDriverBusy()) return false;
  if (!item.View() || !item.View()->IntersectsScreen()) return false;
  item.Raise(Dirty::Value);
  return true;
}

bool RefreshTimedItem(PageItem& item) {
  ItemRecord& record = *item.record;
  if (record.refresh_countdown == 0 || --record.refresh_countdown != 0) return false;
  record.refresh_countdown = CountdownOf(record);
  if (item.Is(ItemType::LiveValue)) return RefreshLiveValue(item);
  if (!record.control) return false;

  const Refresh refresh = RefreshQuestion(item);
  if (refresh == Refresh::Nothing) return false;
  if (item.parent) ReevaluateRowConditions(*item.parent, refresh == Refresh::CalledBack);
  if (refresh == Refresh::CalledBack) InvalidateNumericItems(item);
  return true;
}

}  // namespace

RefreshState& TimedRefresh() {
  return RunState<RefreshState>();
}

void StartTimedRefresh(ItemRecord& record) {
  const ControlRecord* one_of = record.ControlOfType(ControlType::OneOf);
  if (one_of && one_of->IsInteractive() && one_of->RefreshInterval() == 0 &&
      IsSetupForm(one_of->page_number, FormId::Monitor)) {
    record.refresh_interval = kMonitorIntervalSeconds;
  }
  record.refresh_countdown = CountdownOf(record);
}

bool RefreshTimedItems(PageItem& root) {
  bool changed = false;
  ForEachItem(root, [&](PageItem& item) { changed |= RefreshTimedItem(item); });
  return changed;
}
