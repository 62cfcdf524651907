#include "textui/controls/tab_bar_control.h"

#include "engine/base/model.h"
#include "engine/post/text_drawing.h"
#include "textui/objects/screen.h"
#include "textui/objects/text_metrics.h"

namespace {

// The columns at the bar's ends, for the marks that say that there are more tabs.
constexpr int kMarkColumns = 2;

bool HasTab(const PageRecord& page) {
  return page.handle && page.page_number != kRootPage && page.parent_page == kRootPage &&
         !page.Has(PageRecord::kDynamicTopLevel);
}

// Parents may form a ring, so the climb takes no more steps than there are pages.
uint16_t TopLevelPageOf(const PageRecord& start) {
  const PageRecord* page = &start;
  for (size_t steps = 0; steps < Model().pages.size() && page->parent_page != kRootPage; ++steps) {
    const PageRecord* parent = GetPageRecord(page->parent_page);
    if (!parent) break;
    page = parent;
  }
  return page->page_number;
}

}  // namespace

void TabBarControl::ListTabs(const PageRecord& own_page) {
  on_sub_page_ = own_page.parent_page != kRootPage && GetPageRecord(own_page.parent_page);
  on_modal_page_ = own_page.Has(PageRecord::kModal);

  const uint16_t top_level = TopLevelPageOf(own_page);
  for (const PageRecord& page : Model().pages) {
    if (!HasTab(page)) continue;
    if (page.page_number == top_level) current_ = tabs_.size();
    tabs_.push_back({page.handle, page.page_number, page.title_token});
  }
}

bool TabBarControl::OnSetFocus(bool focus) {
  focus_ = focus;
  return true;
}

void TabBarControl::OnSetSize(int width, int height) {
  BaseControl::OnSetSize(width - kMarkColumns, height);
}

std::u16string TabBarControl::Label(size_t tab) const {
  const std::u16string title = LoadText(tabs_[tab].handle, tabs_[tab].title_token);
  return u' ' + Ellipsize(title, width_ - kMarkColumns - 2) + u' ';
}

TabBarControl::TabRange TabBarControl::ShownTabs() const {
  size_t first = 0;
  int used = 0;
  for (size_t tab = 0; tab < tabs_.size(); ++tab) {
    const int columns = ColumnsOf(Label(tab));
    used += columns;
    if (used < width_ - kMarkColumns || tab == first) continue;
    if (tab > current_) return {first, tab};
    first = tab;
    used = columns + kMarkColumns;
  }
  return {first, tabs_.size()};
}

Status TabBarControl::OnDraw() {
  DrawGlyphs(column_, row_, u' ', width_, attribute());
  const TabRange shown = ShownTabs();

  int column = column_ + 1;
  for (size_t tab = shown.first; tab < shown.end; ++tab) {
    const std::u16string label = Label(tab);
    if (tab == current_) {
      DrawString(column, row_, label, palette_.tab_background | palette_.tab_foreground);
    } else if (!on_sub_page_) {
      DrawString(column, row_, label, attribute());
    }
    column += ColumnsOf(label);
  }

  if (!on_sub_page_ && shown.first > 0) DrawGlyphs(column_, row_, kArrowLeftGlyph, 1, attribute());
  if (!on_sub_page_ && shown.end < tabs_.size()) {
    DrawGlyphs(column_ + width_ - 1, row_, kArrowRightGlyph, 1, attribute());
  }
  MarkOwnRowsDirty();
  return Status::Success;
}

Status TabBarControl::OnProcessAction(ActionSource& source) {
  if (!source.key() || on_modal_page_) return Status::Unsupported;
  const ControlAction action = source.MappedAction();
  if (action != ControlAction::Left && action != ControlAction::Right) return Status::Unsupported;
  if (on_sub_page_ || tabs_.empty()) return Status::Success;

  const size_t step = action == ControlAction::Right ? 1 : tabs_.size() - 1;
  Notify(TabNotice{tabs_[(current_ + step) % tabs_.size()].page_number});
  return Status::Success;
}
