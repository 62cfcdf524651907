// The row of tabs of one page: a tab for each top-level page. It reports a TabNotice. On a
// sub-page it shows only the tab that the page belongs under, and does not move.
#pragma once

#include <string>
#include <vector>

#include "textui/objects/base_control.h"

class TabBarControl : public BaseControl {
 public:
  TabBarControl() : BaseControl(MethodsOf<TabBarControl>()) {}

  // In place of Initialize(): the bar has no record in the model.
  void ListTabs(const PageRecord& own_page);

  Status OnDraw();
  Status OnProcessAction(ActionSource& source);
  bool OnSetFocus(bool focus);
  void OnSetSize(int width, int height);

 private:
  struct PageTab {
    efi::HiiHandle handle;
    uint16_t page_number;
    uint16_t title_token;
  };
  struct TabRange {
    size_t first;
    size_t end;
  };

  std::u16string Label(size_t tab) const;

  // The tabs are split into runs that fit the bar; this is the run with the current one.
  TabRange ShownTabs() const;

  std::vector<PageTab> tabs_;
  size_t current_ = 0;
  bool on_sub_page_ = false;
  bool on_modal_page_ = false;
};
