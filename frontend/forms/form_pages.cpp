/*
 * Keeps a form page for each page that has been built and moves between them inside one holder.
 * GotoForm does the work: it builds the page if needed, hides the others, updates the shared page
 * state, raises the new page and restores its focus. The other moves set up what GotoForm reads,
 * such as the history direction or the question to focus, and then call it. ShowItemHelp records
 * the focused question, which RestoreFocus looks for when the form is shown again.
 */
#include "frontend/forms/form_pages.h"

#include <algorithm>

#include "engine/base/engine_state.h"
#include "engine/base/model.h"
#include "engine/model/special_controls.h"
#include "frontend/board/system_info.h"
#include "frontend/forms/form_rows.h"
#include "frontend/forms/form_tabs.h"
#include "frontend/forms/mode_pages.h"
#include "frontend/items/item_content.h"
#include "frontend/items/item_widgets.h"
#include "frontend/items/pages.h"
#include "frontend/items/question_rows.h"
#include "frontend/session/setup_run.h"
#include "gfx/runtime/graphics_runtime.h"
#include "widgets/containers/page_container.h"

namespace {

// Its first form is shown only when the boot flow asks for a page.
constexpr Guid kOnRequestFormSetGuid = "80E1202E-2697-4264-9CC9-80762C3E5863"_guid;
constexpr uint16_t kOnRequestFormId = 1;

struct Form {
  Ref<PageItem> page;
  // A control rather than a row, because repeated rows are made anew when their list changes.
  std::optional<ControlRecord> last_focused;
};

struct FormState {
  std::vector<Form> forms;
  // The page that slides out. It is held weakly, so a retired page is not kept alive by it.
  Weak<PageItem> previous_page;
};

FormState& State() {
  return RunState<FormState>();
}

Form* FindForm(uint16_t page_number) {
  for (Form& form : State().forms) {
    if (form.page->record->page_number == page_number) return &form;
  }
  return nullptr;
}

// A page refused here is skipped by BuildFormRows, and GotoForm then returns without changing
// anything.
bool GetsFormPage(const PageRecord& page) {
  if (!page.handle || page.page_number == kRootPage) return false;
  if (IsSetupForm(page, FormId::Root) || IsSetupForm(page, FormId::Hidden)) return false;
  const bool on_request =
      page.form_id == kOnRequestFormId && GetFormSetGuid(page) == kOnRequestFormSetGuid;
  return !on_request || Engine().setup_start_page != 0;
}

CPageContainer* ContainerOf(const Weak<PageItem>& page) {
  return page ? page->WidgetAs<CPageContainer>() : nullptr;
}

// Must run before GotoForm replaces previous_page and current_form_page, or the pages of an
// unfinished slide could no longer be reached here to end it.
void StopPageAnimations() {
  for (const Weak<PageItem>& page : {State().previous_page, Pages().current_form_page}) {
    if (CPageContainer* container = ContainerOf(page)) container->FinishSlide();
  }
}

void AnimatePageTransition() {
  if (CPageContainer* previous = ContainerOf(State().previous_page)) {
    previous->fade = true;
    previous->StartSlide();
  }
  if (CPageContainer* current = ContainerOf(Pages().current_form_page)) current->StartSlide();
  // The first step, so that the page is never painted at its destination before it slides.
  CInputManager& input = CInputManager::GetInstance();
  if (std::exchange(input.animation_pending, false)) input.DispatchEvent(LoopEvent::Animation);
}

// Hidden pages keep their widgets and their place in the holder, so going back to one need not
// build it again.
void HideFormPages() {
  for (const Form& form : State().forms) {
    CView* view = form.page->View();
    if (view && view->GetVisible()) view->SetVisible(false);
  }
}

// Counts how far the user has gone from the favourites. Two forward moves from depth 0 and one
// back give 1. The direction falls back to Forward after each counted step, so a move back has to
// ask for Back each time, as GotoParentForm does.
void CountHistoryStep(PageState& pages) {
  if (!pages.favorites_mode) return;
  const HistoryDirection direction =
      std::exchange(pages.history_direction, HistoryDirection::Forward);
  if (direction == HistoryDirection::Forward) ++pages.history_depth;
  if (direction == HistoryDirection::Back && pages.history_depth > 0) --pages.history_depth;
}

// Brings the page's rows and widgets up to date and puts it in front of the other forms.
void RaiseFormPage(PageItem& holder, PageItem& page) {
  // A page without a parent has never been shown. The check also keeps the header from being added
  // twice.
  if (!page.parent) {
    AddSubmenuHeader(page);
    AppendChildItem(holder, &page);
  }
  InvalidateItemTree(page);
  // Rows come first, so that a row made here gets its widgets from the next call.
  UpdateFormRows(page);
  CreateItemWidgets(page);
  ProcessItemUpdates(page);
  if (CView* view = page.View()) {
    view->SetVisible(true);
    view->BringToFront();
    view->Invalidate();
  }
}

CView* FindFocusableIn(const PageItem& item) {
  const CView* view = item.View();
  return view && view->GetVisible() ? view->FindNextFocusable(view->GetFirstChild()) : nullptr;
}

// The same origin is not enough, since one control can yield a row for each of several elements;
// the special parameter tells those rows apart.
CView* FindRememberedQuestionWidget(const Form& form) {
  if (!form.last_focused) return nullptr;
  const ControlRecord& wanted = *form.last_focused;
  const PageItem* row = FindItem(*form.page, [&](const PageItem& item) {
    const std::optional<ControlRecord>& control = item.record->control;
    return item.Is(ItemType::Row) && control && control->SameOrigin(wanted) &&
           GetSpecialControlParameter(*control) == GetSpecialControlParameter(wanted);
  });
  return row ? FindFocusableIn(*row) : nullptr;
}

// The form shows its top, even when its first question is further down.
bool FocusFromTop(PageItem& page) {
  const PageItem* list = FindFormContainer(page);
  if (!list || !list->Widget()) return false;
  CView* rows = list->Widget()->GetContent();
  rows->SetY(0);
  return MoveFocusTo(rows->FindNextFocusable(rows->GetFirstChild()));
}

// Tries the remembered question, then the first focusable row from the top, then the form's tab.
void RestoreFocus(uint16_t page_number) {
  const Form* form = FindForm(page_number);
  if (!form) return;
  if (CView* view = FindRememberedQuestionWidget(*form)) return FocusInForm(*view);
  // The keys must not stay with a widget of a form that is hidden now.
  if (!FocusFromTop(*form->page)) FocusFormTab(page_number);
}

}  // namespace

// Pages that have a form already are skipped, so repeated calls are harmless. The end is
// exclusive: GotoForm passes 5 and 6 to build page 5 alone.
void BuildFormRows(uint16_t first, uint16_t end) {
  for (uint16_t number = first; number < end; ++number) {
    const PageRecord* page = GetPageRecord(number);
    if (!page || !GetsFormPage(*page) || FindForm(number)) continue;
    Ref<PageItem> form_page = BuildFormPage(*page);
    State().forms.push_back({std::move(form_page)});
  }
}

PageItem* FindFormPage(uint16_t page_number) {
  const Form* form = FindForm(page_number);
  return form ? form->page.Get() : nullptr;
}

PageItem* FindFormPageByKey(uint16_t form_id) {
  const PageRecord* page = FindSetupPage(form_id);
  return page ? FindFormPage(page->page_number) : nullptr;
}

void RetireFormPage(uint16_t page_number) {
  // A counted reference, because the page is still used after its form has been erased from the
  // list.
  const Ref<PageItem> page = FindFormPage(page_number);
  if (!page) return;
  std::erase_if(State().forms, [&](const Form& form) { return form.page == page; });
  if (page->parent) UnlinkChildItem(*page->parent, *page);
}

// RetireFormPage erases the form it is given, so the list shrinks with each pass until the loop
// ends.
void DestroyFormPages() {
  while (!State().forms.empty()) RetireFormPage(State().forms.back().page->record->page_number);
}

void GotoForm(uint16_t page_number) {
  PageItem* holder = FindFramePart(FramePart::FormHolder);
  if (!holder) return;
  BuildFormRows(page_number, page_number + 1);
  const Ref<PageItem> page = FindFormPage(page_number);
  if (!page) return;

  PageState& pages = Pages();
  // A press on the old form must not end as a click on a row that is hidden by then.
  CInputManager::GetInstance().CancelPointerCapture();
  StopPageAnimations();
  CountHistoryStep(pages);
  HideFormPages();
  SelectFormTab(page_number);
  State().previous_page = std::exchange(pages.current_form_page, page);
  // The shared state has to be set before the focus moves. ShowItemHelp stores the focused
  // question with the form of current_page_number, which would otherwise still be the form being
  // left.
  pages.current_record = page->record;
  pages.current_page_number = page_number;
  pages.current_form_id = page->record->form_id;

  RaiseFormPage(*holder, *page);
  // Rows take their heights when the listeners run.
  CViewListenerList::GetInstance().Flush();
  RestoreFocus(page_number);
}

void SlideToForm(uint16_t page_number) {
  // Comparing with the page from before leaves out the slide when GotoForm gave up or the form was
  // on show already.
  const Weak<PageItem> before = Pages().current_form_page;
  GotoForm(page_number);
  if (Pages().current_form_page != before && IsPageAnimationOn()) AnimatePageTransition();
}

void GotoQuestion(const ControlRecord& question) {
  const uint16_t page_number = question.page_number;
  // Switched off first, so that this jump is not counted as a step from the favourites.
  Pages().favorites_mode = false;
  FocusFormTab(page_number);
  BuildFormRows(page_number, page_number + 1);
  // The form had to be built first to have a place for this. RestoreFocus then finds the question
  // as if the user had left it there.
  if (Form* form = FindForm(page_number)) form->last_focused = question;
  GotoForm(page_number);
}

void GotoParentForm(ItemRecord& back_button) {
  PageState& pages = Pages();
  pages.history_direction = HistoryDirection::Back;
  const PageRecord* favorites = FindSetupPage(FormId::Favorites);
  // At depth 1 the sub-form was reached straight from the favourites, so Back returns there and
  // the depth falls to 0. At depth 2 it goes to the parent form as usual, and the depth falls to
  // 1.
  if (favorites && pages.favorites_mode && pages.history_depth == 1) {
    return GotoForm(favorites->page_number);
  }
  if (const PageRecord* page = GetPageRecord(back_button.page_number)) GotoForm(page->parent_page);
}

void FocusRememberedQuestion() {
  RestoreFocus(Pages().current_page_number);
}

void FocusInForm(CView& view) {
  // Focus handlers and listeners run before the view is used again, and might otherwise destroy
  // it.
  const KeepAlive keep_alive(&view);
  CInputManager::GetInstance().BroadcastSetFocus(&view);
  CViewListenerList::GetInstance().Flush();
  // The whole row, where there is one, so that its highlight is not cut.
  CView* row = view.GetParent();
  while (row && !row->GetDelegate()) row = row->GetParent();
  // Null when no ancestor has a delegate.
  FocusedView() = row;
  view.PostMessageToAncestors(ViewMessage::RevealFocus);
}

void ShowItemHelp(ItemRecord& row, const ItemEvent& event) {
  PageItem* help_line = FindFramePart(FramePart::HelpLine);
  const bool entered = event.Is(ItemEvent::Kind::FocusGained);
  if (!help_line || !row.control || !(entered || event.Is(ItemEvent::Kind::FocusLost))) return;

  // Losing the focus clears the help but not the memory, so the question is still known when the
  // form is shown again. The form on show is used rather than the control's own page, which for a
  // favourite is a different one.
  if (Form* form = FindForm(Pages().current_page_number); form && entered)
    form->last_focused = row.control;
  SetItemText(*help_line, entered ? QuestionHelpText(*row.control) : u"");
  ProcessItemUpdates(*help_line);
}
