/*
 * Owns the pages of the text menu, its hot keys and its clickable regions, together with the
 * action source that they read. Pages are indexed by page number, and a change of page just sets
 * current_page_ and asks for a redraw. When the model changes, the pages are only marked stale;
 * PreparePage() rebuilds them later. Function keys and clicks on the navigation help both end in
 * RunHelpLine(), which may set `exit`.
 */
#include "textui/application/application.h"

#include <algorithm>
#include <optional>

#include "engine/base/defaults.h"
#include "engine/base/function_keys.h"
#include "engine/base/save.h"
#include "engine/base/value_cache.h"
#include "textui/objects/screen.h"
#include "textui/services/message_boxes.h"

namespace {

struct HotClickEntry {
  int screen_columns;
  int screen_rows;
  FrameKind frame;
  ClickRegion region;
};

constexpr HotClickEntry kHotClicks[] = {
    {100, 31, FrameKind::Controls, {1, 3, 65, 29}},
    {100, 31, FrameKind::ItemHelp, {67, 3, 99, 14}},
    {100, 31, FrameKind::NavigationHelp, {67, 16, 99, 29}},
    {80, 24, FrameKind::Controls, {1, 3, 52, 21}},
    {80, 24, FrameKind::ItemHelp, {54, 3, 78, 11}},
    {80, 24, FrameKind::NavigationHelp, {54, 13, 78, 21}},
};

constexpr auto kOkLeftAligned = static_cast<MessageBoxType>(0x11);

}  // namespace

// Delegating with an empty list builds the pages and click regions first; the function keys are
// then added to the finished object.
Application::Application() : Application(std::span<const ApplicationHotKey>()) {
  using enum HelpLine;
  struct FunctionKey {
    uint16_t scan_code;
    std::optional<HelpLine> line;
  };
  // Graphical setup's handlers open graphical pages, so this menu pairs the same keys with its own:
  // five keys run a help line here, and the others are taken so that they do nothing rather than
  // reach a control.
  static constexpr FunctionKey kFunctionKeys[] = {
      {efi::kScanF3, OptimizedDefaults},
      {efi::kScanF4, SaveAndExit},
      {efi::kScanF7, {}},
      {efi::kScanF8, {}},
      {efi::kScanF9, {}},
      {efi::kScanF12, {}},
      {efi::kScanF6, {}},
      {efi::kScanF10, {}},
      {efi::kScanF2, PreviousValues},
      {efi::kScanF5, {}},
      {efi::kScanF1, GeneralHelp},
      {efi::kScanEsc, Exit},
      {efi::kScanF11, {}},
  };
  static_assert(ListsSetupFunctionKeys(kFunctionKeys));
  for (const FunctionKey& key : kFunctionKeys) {
    AddHotKey({key.scan_code}, [this, line = key.line] {
      if (line) RunHelpLine(*line);
    });
  }
}

Application::Application(std::span<const ApplicationHotKey> hot_keys)
    : BaseObject(MethodsOf<Application>()) {
  // The global pointer refers to a member, so the destructor has to clear it.
  CurrentActionSource() = &source_;
  BuildPages();
  for (const ApplicationHotKey& entry : hot_keys) AddHotKey(entry.key, entry.handler);
  AddHotClicks();
}

void Application::AddHotKey(const HotKeyRecord& key, std::function<void()> handler) {
  hot_keys_.push_back(std::make_unique<ShortcutKeyObject>(key));
  hot_keys_.back()->SetNotifier([handler = std::move(handler)](const Notice&) { handler(); });
}

Application::~Application() {
  CurrentActionSource() = nullptr;
}

// Destroys the old pages, so no pointer to a page may be used across this call.
void Application::BuildPages() {
  pages_.clear();
  for (const PageRecord& record : Model().pages) {
    // A null entry keeps the pages after it at the index that equals their page number.
    pages_.push_back(record.handle ? std::make_unique<Page>(*this, record) : nullptr);
  }
}

Page* Application::PreparePage() {
  // The flag is cleared before the rebuild, so an invalidation that arrives during it leads to
  // another rebuild at the next call.
  if (std::exchange(pages_are_stale_, false)) RebuildPages();
  return CurrentPage();
}

void Application::RebuildPages() {
  // Page numbers may shift with the model, so the form itself is looked up again, before
  // BuildPages() destroys the page that knows it. If the form moved from page 5 to page 7,
  // current_page_ becomes 7.
  std::optional<uint16_t> same_form;
  std::optional<size_t> focus;
  if (const Page* page = CurrentPage()) {
    same_form = page->form().FindPage();
    focus = page->controls_frame().focused_index();
  }

  BuildPages();
  redraw = true;
  current_page_ = same_form.value_or(FallbackPage());
  // The focus index means something only on the same form.
  if (same_form && focus) CurrentPage()->controls_frame().FocusAndReveal(*focus);
}

// Where to go when the form on show is gone.
uint16_t Application::FallbackPage() const {
  const uint16_t links = Model().attach_parent_page;
  // The parent page comes first, unless it is the root or has no form installed; after it comes
  // the lowest-numbered page above the root that exists, and last the root.
  if (links != kRootPage && PageAt(links)) return links;
  for (size_t page = kRootPage + 1; page < pages_.size(); ++page) {
    if (pages_[page]) return page;
  }
  return kRootPage;
}

bool Application::OpenPage(uint16_t page, PageChange change) {
  if (!PageAt(page)) return false;
  current_page_ = page;
  page_change = change;
  redraw = true;
  return true;
}

void Application::OnSubmenuSelected(uint16_t page, uint16_t question_id) {
  // A question_id of 0 names no question and leaves the focus of the page alone.
  if (OpenPage(page) && question_id != 0)
    CurrentPage()->controls_frame().FocusQuestion(question_id);
}

void Application::OnMenuTabSelected(uint16_t page) {
  if (!OpenPage(page, PageChange::Tab)) return;
  // A tab starts a new history whose first step comes from kNoPage. OpenPage() has to run before
  // this, because RecordPageChange() reads current_page_.
  history_.Clear();
  RecordPageChange(kNoPage);
}

bool Application::IsHotKey(const KeyRecord& key) const {
  return std::ranges::any_of(hot_keys_, [&](const auto& hot_key) { return hot_key->Matches(key); });
}

std::optional<uint16_t> Application::ShownPage() const {
  return CurrentPage() ? std::optional(current_page_) : std::nullopt;
}

void Application::ReclaimScreen() {
  SelectTextLayout();
  MarkAllRowsDirty();
  redraw = true;
}

// Hot keys go before click regions, and the first object that returns no error ends the search.
// Lock and empty keys count as handled even though nothing reacts to them.
Status Application::OnProcessAction(ActionSource& source) {
  for (const auto& hot_key : hot_keys_) {
    if (!IsError(hot_key->ProcessAction(source))) return Status::Success;
  }
  for (const HotClick& click : hot_clicks_) {
    // The table has regions for two screen sizes; on an 80 by 24 screen the 100 by 31 ones must
    // not react.
    if (click.screen_columns != ScreenColumns() || click.screen_rows != ScreenRows()) continue;
    if (!IsError(click.object->ProcessAction(source))) return Status::Success;
  }
  return source.key() && IsLockOrEmptyKey(*source.key()) ? Status::Success : Status::Unsupported;
}

void Application::AddHotClicks() {
  for (const HotClickEntry& entry : kHotClicks) {
    auto object = std::make_unique<ClickRegionObject>(entry.region);
    // `entry` refers to an element of the static table, so the captured reference stays valid
    // after the loop.
    object->SetNotifier([this, &entry](const Notice&) {
      // Both handlers dereference pointer() without a check of their own.
      if (!source_.pointer()) return;
      if (entry.frame == FrameKind::Controls) OnExitRegionClick();
      if (entry.frame == FrameKind::NavigationHelp) OnNavigationHelpClick(entry.region.top);
    });
    hot_clicks_.push_back({entry.screen_columns, entry.screen_rows, std::move(object)});
  }
}

void Application::OnExitRegionClick() {
  if (source_.pointer()->kind == PointerEventKind::RightClick) exit = ExitWithoutSaving();
}

void Application::OnNavigationHelpClick(uint32_t top_row) {
  const ControlAction action = source_.MappedAction();
  if (action != ControlAction::Select && action != ControlAction::Pointer1) return;

  // The row within the region is the value of the help line. With the region's top at 16, a click
  // on row 20 gives 4, GeneralHelp, and one on row 24 gives 8, Exit. Other rows match no case in
  // RunHelpLine() and do nothing.
  RunHelpLine(HelpLine{source_.pointer()->row - top_row});
}

// On the first page, which holds the exit items, only the ways out work.
void Application::RunHelpLine(HelpLine line) {
  // Relies on SaveAndExit and Exit having the highest values in the enum.
  if (current_page_ == kRootPage && line < HelpLine::SaveAndExit) return;
  switch (line) {
    case HelpLine::GeneralHelp:
      RunModalMessageBox(kGeneralHelpMessage, kOkLeftAligned);
      break;
    case HelpLine::PreviousValues:
      LoadPreviousValues(/*confirm=*/true);
      break;
    case HelpLine::OptimizedDefaults:
      DispatchHookWithArgs(Hooks().load_defaults, LoadDefaultsHandler, Values().optimized_defaults,
                           &kLoadOptimizedDefaultsMessage);
      break;
    case HelpLine::SaveAndExit:
      exit = SaveChanges(&kSaveAndExitMessage);
      // If SaveChanges() gives no exit, the menu goes on and changes_saved keeps its value.
      if (exit) Values().changes_saved = true;
      break;
    case HelpLine::Exit:
      if (Page* page = CurrentPage()) page->GoToParentPage();
      break;
  }
}
