// The text-mode setup menu: a page for each form, and the keys and clicks that work everywhere.
//
// The driver never starts it. A build that does calls SelectTextLayout(), puts an Application into
// RunningTextApplication(), opens a page and records it as the start of the history. Then, until
// `exit` is set, it draws PreparePage() and offers each action of source() first to that page and
// then to the application, which holds the function keys and the clickable screen areas.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/base/text_application.h"
#include "textui/application/hot_objects.h"
#include "textui/application/page.h"
#include "textui/application/page_history.h"

enum class PageChange : uint8_t { None, Tab, Submenu };

struct ApplicationHotKey {
  HotKeyRecord key;
  std::function<void()> handler;
};

class Application : public BaseObject, public TextApplication {
 public:
  // Builds a page for each installed form of the model. The function keys of graphical setup are
  // taken; those that the navigation help names do what its lines do, the others nothing.
  Application();
  // The same, with these keys instead.
  explicit Application(std::span<const ApplicationHotKey> hot_keys);
  ~Application() override;

  ActionSource& source() { return source_; }
  const PageHistory& history() const { return history_; }

  // Null when the current page's form set is not installed.
  Page* CurrentPage() const { return PageAt(current_page_); }

  // CurrentPage(), after rebuilding the pages if the model has changed. That destroys the old
  // ones, so only the run loop may call it.
  Page* PreparePage();

  // The current page stays when there is no such page.
  bool OpenPage(uint16_t page, PageChange change = PageChange::Submenu);
  void OnSubmenuSelected(uint16_t page, uint16_t question_id);
  void OnMenuTabSelected(uint16_t page);

  // Adds the step from that page to the current one to the history.
  void RecordPageChange(uint16_t left) { history_.PushPageHistory(left, current_page_); }

  bool IsHotKey(const KeyRecord& key) const;

  std::optional<uint16_t> ShownPage() const override;
  void InvalidatePages() override { pages_are_stale_ = true; }
  void ReclaimScreen() override;

  Status OnProcessAction(ActionSource& source);

  PageChange page_change = PageChange::None;  // Until the next time that a page is drawn.

 private:
  struct HotClick {
    int screen_columns;
    int screen_rows;
    std::unique_ptr<ClickRegionObject> object;
  };

  Page* PageAt(size_t page) const { return page < pages_.size() ? pages_[page].get() : nullptr; }
  void BuildPages();
  void RebuildPages();
  uint16_t FallbackPage() const;
  void AddHotClicks();
  // The lines of the navigation help that do something.
  enum class HelpLine : uint32_t {
    GeneralHelp = 4,
    PreviousValues,
    OptimizedDefaults,
    SaveAndExit,
    Exit
  };

  void AddHotKey(const HotKeyRecord& key, std::function<void()> handler);
  void OnExitRegionClick();
  void OnNavigationHelpClick(uint32_t top_row);
  void RunHelpLine(HelpLine line);

  ActionSource source_;
  std::vector<std::unique_ptr<Page>> pages_;  // By page number; null where no form is installed.
  uint16_t current_page_ = kRootPage;
  bool pages_are_stale_ = false;
  PageHistory history_;
  std::vector<std::unique_ptr<ShortcutKeyObject>> hot_keys_;
  std::vector<HotClick> hot_clicks_;
};
