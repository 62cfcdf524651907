#include "frontend/forms/form_tabs.h"

#include "engine/base/model.h"
#include "frontend/forms/artwork.h"
#include "frontend/forms/form_pages.h"
#include "frontend/forms/mode_pages.h"
#include "frontend/items/item_widgets.h"
#include "frontend/items/page_template.h"
#include "frontend/items/pages.h"
#include "frontend/items/palette.h"

namespace {

enum class Tabs { Tab = 0x200 };

constexpr LayoutGroup kTabLayout[] = {
    {Tabs::Tab,
     {Bounds(0, 3, 120, 26),
      FontSize(16),
      TextColor(kSecondaryTextColor),
      {PropertyId::HoveredTextColor, kWhite},
      {PropertyId::FocusedTextColor, kAccentColor},
      {PropertyId::HoveredFocusedTextColor, kAccentColor},
      {PropertyId::SelectedTextColor, kAccentColor},
      FocusedFacePicture(AdvancedArt::SelectedTab),
      HoveredFocusedFacePicture(AdvancedArt::SelectedTab),
      {PropertyId::TextVerticalAlignment, Alignment::Center},
      On(PropertyId::TextAutoSize)}},
};

void OnFormTabSelected(ItemRecord& tab) {
  Pages().favorites_mode = false;
  SlideToForm(PageOfTab(tab));
  Pages().advanced_focus = &tab;
}

PageItem* FindTab(uint16_t top_level_page) {
  PageItem* tab_bar = FindFramePart(FramePart::TabBar);
  if (!tab_bar) return nullptr;
  return FindItem(*tab_bar, [&](const PageItem& item) {
    return item.Is(ItemType::FormTab) && item.record->page_number == top_level_page;
  });
}

PageItem* FindTabAbove(uint16_t page_number) {
  const std::vector<const PageRecord*> ancestry = PageAncestry(page_number);
  return ancestry.empty() ? nullptr : FindTab(ancestry.back()->page_number);
}

}  // namespace

void BuildFormTabs(PageItem& tab_bar) {
  for (const uint16_t page_number : TabPages()) {
    const auto handler =
        IsSetupForm(page_number, FormId::Favorites) ? ShowFavoriteTab : OnFormTabSelected;
    PageItem& tab = AppendItem(tab_bar, Item(WidgetType::Button, Tabs::Tab)
                                            .As(ItemType::FormTab)
                                            .Value(page_number)
                                            .Calls(handler));
    tab.record->page_number = page_number;
    ApplyLayoutProperties(tab, kTabLayout);
  }
}

uint16_t PageOfTab(const ItemRecord& tab) {
  // The form last shown may have left with its driver.
  const PageRecord* last_shown = GetPageRecord(tab.value);
  return last_shown && last_shown->handle ? last_shown->page_number : tab.page_number;
}

void SelectFormTab(uint16_t page_number) {
  const PageRecord* favorites = Pages().favorites_mode ? FindSetupPage(FormId::Favorites) : nullptr;
  PageItem* tab = favorites ? FindTab(favorites->page_number) : FindTabAbove(page_number);
  if (!tab) return;
  tab->record->value = page_number;

  // Left and Right go on from here, also when a link has led under another tab.
  if (CView* bar = tab->parent->View()) {
    bar->SetCurrentChild(tab->View());
    bar->UpdateSelection();
  }
}

void FocusFormTab(uint16_t page_number) {
  PageItem* tab = FindTabAbove(page_number);
  if (!tab) return;
  FocusItem(*tab);
  Pages().current_record = tab->record;
}
