#include "frontend/items/pages.h"

#include <algorithm>

#include "frontend/items/item_events.h"
#include "frontend/items/item_widgets.h"
#include "frontend/items/question_rows.h"
#include "frontend/session/setup_run.h"
#include "gfx/runtime/graphics_runtime.h"
#include "widgets/controls/on_screen_keyboard.h"

namespace {

struct ShowState {
  TimerHandle page_timer = kNoTimer;
  bool keyboard_hidden_for_dialog = false;
};

void HideToolTip() {
  CView* tooltip = CScreenManager::GetInstance().tooltip.Get();
  if (!tooltip) return;
  tooltip->SendToBack();
  tooltip->RequestUpdate();
}

// One timer follows whichever page is in front.
void PointPageTimerAt(CView& view) {
  TimerHandle& timer = RunState<ShowState>().page_timer;
  if (timer == kNoTimer) {
    timer = CTimerService::GetInstance().AddViewTimer(&view, CTimerService::kTicksPerSecond, 0);
  } else {
    CTimerService::GetInstance().RetargetViewTimer(timer, &view);
  }
}

bool HidesKeyboard(const PageItem& page) {
  const PageState& pages = Pages();
  return pages.message_box == &page || pages.password_dialog == &page ||
         pages.selection_popup == &page || pages.launcher == &page;
}

void ArrangeKeyboardFor(const PageItem& page) {
  bool& hidden = RunState<ShowState>().keyboard_hidden_for_dialog;
  const bool toggle = HidesKeyboard(page) ? !hidden && IsOnScreenKeyboardShown() : hidden;
  if (toggle) {
    ToggleOnScreenKeyboard();
    hidden = !hidden;
  } else if (IsOnScreenKeyboardShown()) {
    RaiseOnScreenKeyboard();
  }
}

bool HasFocus(const CView* view) {
  return view && CControl::NavigateFocus(FocusRequest::Current) == view;
}

bool FocusFirstIn(const PageItem& row) {
  CView* view = row.View();
  CView* target =
      view && view->GetVisible() ? view->FindNextFocusable(view->GetFirstChild()) : nullptr;
  if (!target) return false;
  CInputManager::GetInstance().BroadcastSetFocus(target);
  if (!HasFocus(target)) return false;
  target->PostMessageToAncestors(ViewMessage::RevealFocus);
  return true;
}

// A row that the new values hide or grey passes the focus on to the nearest row that can take it,
// below before above.
void FocusItemOrNearestRow(PageItem& item) {
  FocusItem(item);
  if (HasFocus(item.View())) return;
  const PageItem* row = &item;
  while (row && !row->Is(ItemType::Row)) row = row->parent;
  if (!row || !row->parent) return;
  const std::vector<Ref<PageItem>>& rows = row->parent->children;
  const size_t at = std::find(rows.begin(), rows.end(), row) - rows.begin();
  for (size_t distance = 1; distance < rows.size(); ++distance) {
    for (const size_t index : {at + distance, at - distance}) {
      if (index < rows.size() && FocusFirstIn(*rows[index])) return;
    }
  }
}

// The question that had the focus keeps it; anything else on the page gives it back to the last
// tab or tree item used.
const ItemRecord* ReloadedFocus(const PageState& pages) {
  const Ref<PageItem> form = pages.current_form_page.Lock();
  const ItemRecord* record = pages.current_record.Get();
  const PageItem* focused = form ? FindItemByRecord(*form, record) : nullptr;
  if (focused && focused->record->control) return record;
  return pages.advanced_focus ? pages.advanced_focus.Get() : record;
}

void Invalidate(std::initializer_list<const Ref<PageItem>*> pages) {
  for (const Ref<PageItem>* page : pages) {
    if (*page) InvalidateItemTree(**page);
  }
}

}  // namespace

PageState& Pages() {
  return RunState<PageState>();
}

void ShowPage(PageItem* page, const ItemRecord* focus) {
  if (!page) return;
  const Ref<PageItem> keep_page(page);
  const Ref<const ItemRecord> keep_focus(focus);
  PageState& pages = Pages();
  CInputManager& input = CInputManager::GetInstance();

  HideToolTip();
  const bool changed = !page->View() || pages.last_shown_page != page;
  if (changed) {
    // These go first: an edit box that loses the focus may commit, and show a page of its own.
    input.CancelPointerCapture();
    input.BroadcastClearFocus();
  }
  if (!page->View()) CreateItemWidgets(*page);
  pages.last_shown_page = page;
  pages.page_changed = changed;
  ProcessItemUpdates(*page);
  pages.page_changed = false;

  const Ref<CView> view = page->view.Lock();
  if (!view) return;
  view->BringToFront();
  if (changed) view->Invalidate();
  PointPageTimerAt(*view);
  CScreenManager::GetInstance().default_key_target = view;

  if (PageItem* item = FindItemByRecord(*page, focus)) FocusItemOrNearestRow(*item);
  input.BroadcastEnsureFocus();
  ArrangeKeyboardFor(*page);
}

void ReturnToCurrentPage() {
  ShowPage(Pages().current_page.Get(), Pages().current_record.Get());
}

void SwitchToPage(const Ref<PageItem>& page) {
  if (!page) return;
  PagePlace{page, page->record}.MakeCurrent();
  ReturnToCurrentPage();
}

bool IsPageShown(const Ref<PageItem>& page) {
  return page && Pages().last_shown_page == page.Get();
}

bool IsCurrentPage(const Ref<PageItem>& page) {
  return page && Pages().current_page == page.Get();
}

bool IsCurrentPageShown() {
  return IsPageShown(Pages().current_page.Lock());
}

PagePlace PagePlace::Current() {
  return {Pages().current_page, Pages().current_record};
}

PagePlace PagePlace::Shown() {
  PagePlace place{.page = Pages().last_shown_page};
  if (!place.page) return place;
  // The focus may be on a part of a widget, such as the list of a combo box.
  for (CView* view = CControl::NavigateFocus(FocusRequest::Current); view && !place.record;
       view = view->GetParent()) {
    const CControl* control = view->GetControl();
    const PageItem* item = control ? FindItemByUserId(*place.page, control->GetUserId()) : nullptr;
    if (item) place.record = item->record;
  }
  return place;
}

void PagePlace::Show() const {
  if (!page) return ReturnToCurrentPage();
  ShowPage(page.Get(), record.Get());
}

void PagePlace::MakeCurrent() const {
  if (!page) return;
  Pages().current_page = page;
  Pages().current_record = record;
}

void InvalidateFrontEndPages() {
  const PageState& pages = Pages();
  Invalidate({&pages.advanced, &pages.iko, &pages.fans, &pages.favorites});
}

void InvalidateMainPages() {
  const PageState& pages = Pages();
  Invalidate({&pages.launcher, &pages.boot, &pages.bbs_menu});
  InvalidateFrontEndPages();
}

void ReevaluateCurrentPage() {
  const PageState& pages = Pages();
  const Ref<PageItem> page =
      (IsCurrentPage(pages.advanced) ? pages.current_form_page : pages.current_page).Lock();
  if (page) ReevaluatePageConditions(*page);
}

void UpdateCurrentPage() {
  if (IsCurrentPageShown()) ProcessItemUpdates(*Pages().current_page);
}

void RefreshCurrentPage() {
  if (std::exchange(Pages().language_changed, false)) {
    InvalidateMainPages();
  } else {
    ReevaluateCurrentPage();
  }
  UpdateCurrentPage();
}

void ShowReloadedValues() {
  InvalidateMainPages();
  PageState& pages = Pages();
  if (!IsCurrentPage(pages.advanced)) return ReturnToCurrentPage();
  if (pages.current_form_page) UpdateFormRows(*pages.current_form_page);
  ShowPage(pages.advanced, ReloadedFocus(pages));
}
