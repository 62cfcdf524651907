/*
 * Builds a page with an edit box above a list of results, and swaps it in for the form page it was
 * opened from. A committed query is checked, put in upper case and kept in the run's state; the
 * refresh then replaces the result rows from it. The kept query lets the same refresh run again
 * when the model's controls are replaced. Closing destroys the page and returns to the place saved
 * on opening.
 */
#include "frontend/search/search_page.h"

#include "engine/strings/hii_strings.h"
#include "frontend/dialogs/dialog_style.h"
#include "frontend/dialogs/message_box.h"
#include "frontend/forms/form_pages.h"
#include "frontend/items/item_widgets.h"
#include "frontend/items/page_template.h"
#include "frontend/items/pages.h"
#include "frontend/items/question_rows.h"
#include "frontend/search/prompt_search.h"
#include "frontend/session/setup_run.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "widgets/containers/page_container.h"

namespace {

constexpr uint16_t kLongestQuery = 31;

enum class Search {
  Root = 1,
  Background,
  Band,
  QueryArea,
  Caption,
  Query,
  Ok,
  Exit,
  Note,
  Rule,
  ResultsArea,
  Results,
};

struct SearchState {
  Ref<PageItem> page;
  std::u16string query;  // The one that the results answer, in upper case.
  PagePlace opened_from;
};

SearchState& State() {
  return RunState<SearchState>();
}

PageItem& Part(Search code) {
  // The page must have been built and must hold an item with this code.
  return *FindItemByCode(*State().page, code);
}

// A message about a result's value comes back to that result.
void OnResultRow(ItemRecord& row, const ItemEvent& event) {
  if (event.Is(ItemEvent::Kind::FocusGained)) {
    Pages().current_record = row.item->children.back()->record;
  }
}

// Returns whether there is a hit.
bool RefreshSearchResults() {
  PageItem& results = Part(Search::Results);
  // The old rows go first, so a search without hits leaves an empty list, not the previous
  // results.
  UnlinkChildItems(results);
  for (const ControlRecord& hit : SearchPrompts(State().query)) {
    BuildQuestionRow(results, hit).record->handler = OnResultRow;
  }
  ApplyLayoutProperties(results, QuestionRowLayouts());
  results.Raise(Dirty::Rebuild);
  ProcessItemUpdates(results);
  return !results.children.empty();
}

bool IsLongEnough(std::u16string_view query) {
  // A lone digit will do, but a lone letter will not: "7" and "ab" pass, "a" and an empty box are
  // refused.
  return query.size() > 1 || (query.size() == 1 && IsAsciiDigit(query.front()));
}

void OnSearchEditCommitted(ItemRecord& box) {
  // Set before any message is shown, so that the message returns to the edit box.
  Pages().current_record = &box;
  std::u16string query = box.text.value_or(u"");
  if (!IsLongEnough(query)) {
    ShowMessageBoxIds(StringId::Empty, StringId::QueryTooShort);
    return;
  }
  UpcaseAsciiLetters(query);
  // The refresh reads the query from the state, so it is stored first. A query refused above
  // leaves the former one and its results in place.
  State().query = query;
  if (RefreshSearchResults()) return;
  ShowMessageBoxIdText(StringId::NotFoundTitle,
                       Format(EngineString(StringId::NoSearchResults), query));
}

// The commit runs the search.
void OnSearchOkButton() {
  Part(Search::Query).Widget()->OnKey(ControlAction::Select);
}

void CloseSearchPage() {
  SearchState& state = State();
  DestroyItemTree(state.page);
  // Opening pointed this at the results area but left the page number alone, so the number leads
  // back to the form page.
  Pages().current_form_page = FindFormPage(Pages().current_page_number);
  state.opened_from.MakeCurrent();
  InvalidateFrontEndPages();
  ReturnToCurrentPage();
}

constexpr PageItemTemplate kItems[] = {
    Item(WidgetType::Page, Search::Root).As(ItemType::ClosableRoot).Calls(CloseSearchPage),
    Item(WidgetType::Image, Search::Background).In(Search::Root),
    Item(WidgetType::Image, Search::Band).In(Search::Root),

    Item(WidgetType::Page, Search::QueryArea).In(Search::Root),
    Item(WidgetType::Label, Search::Caption).In(Search::QueryArea).Text(StringId::SearchTip),
    Item(WidgetType::EditBox, Search::Query)
        .In(Search::QueryArea)
        .As(ItemType::TextEntry)
        .Calls(OnSearchEditCommitted),
    Item(WidgetType::Button, Search::Ok)
        .In(Search::QueryArea)
        .Text(StringId::SearchOk)
        .Calls(OnSearchOkButton),
    Item(WidgetType::Button, Search::Exit)
        .In(Search::QueryArea)
        .Text(StringId::SearchExit)
        .Calls(CloseSearchPage),
    Item(WidgetType::Label, Search::Note).In(Search::QueryArea).Text(StringId::SearchNote),
    Item(WidgetType::Separator, Search::Rule).In(Search::QueryArea),

    Item(WidgetType::Page, Search::ResultsArea).In(Search::Root),
    Item(WidgetType::VerticalList, Search::Results).In(Search::ResultsArea),
};

// The query area and the results fill the band exactly: 80 + 140 = 220, where the results start,
// and 220 + 460 = 680, which is the band's end at 80 + 600. If one of them moves, the others must
// follow.
constexpr LayoutGroup kLayout[] = {
    {Search::Root, {FullScreen(), {PropertyId::NavigationMode, NavigationMode::Regions}}},
    {Search::Background, {FullScreen(), Background(kBlack)}},
    {Search::Band, {Bounds(0, 80, 1024, 600), Background(kDialogBandColor)}},
    {Search::QueryArea, {Bounds(0, 80, 1024, 140)}},
    {Search::Caption, {Bounds(110, 8, 300, 22), FontSize(15), TextColor(kWhite)}},
    {Search::Query, {Bounds(110, 32, 300, 30), FontSize(15), Style(kDialogEntry)}},
    {Search::Ok, {Style(kDialogButton), Bounds(260, 75, 70, 30)}},
    {Search::Exit, {Style(kDialogButton), Bounds(340, 75, 70, 30)}},
    {Search::Note,
     {Position(460, 28), Width(420), FontSize(14), TextColor(kSecondaryTextColor),
      On(PropertyId::AutoHeight)}},
    {Search::Rule, {Style(kDialogRule), Bounds(95, 120, 850, 10)}},
    {Search::ResultsArea,
     {Bounds(0, 220, 1024, 460), {PropertyId::NavigationMode, NavigationMode::Closed}}},
    {Search::Results, {Bounds(95, 0, 850, 460), {PropertyId::ListGap, 2}}},
};

}  // namespace

void OpenSearchPage() {
  if (!IsPageShown(Pages().advanced) && !IsPageShown(Pages().iko)) return;
  SearchState& state = State();
  // Taken before the search page becomes current below; later it would name the search page
  // itself.
  state.opened_from = PagePlace::Shown();
  DestroyItemTree(state.page);
  state.page = BuildItemTree(kItems, kLayout);
  const Ref<ItemRecord> query = Part(Search::Query).record;
  query->max_length = kLongestQuery;

  // So that a changed value refreshes the results, and a message returns to them.
  PagePlace{state.page, query}.MakeCurrent();
  Pages().current_form_page = &Part(Search::ResultsArea);
  ReturnToCurrentPage();
}

void RebindSearchResults() {
  const Ref<PageItem> page = State().page;
  const auto is_stale = [](const PageItem& item) {
    return item.record->control && !item.record->control->IsLive();
  };
  // Items without a control are passed over, so only a row whose control has been replaced causes
  // a new search.
  if (!page || !FindItem(*page, is_stale)) return;
  RefreshSearchResults();
  // The rows are renewed even while the page is not shown, but only a shown page is returned to.
  if (IsPageShown(page)) ReturnToCurrentPage();
}
