#include "frontend/favorites/favorites_tab.h"

#include "frontend/forms/favorites.h"
#include "frontend/forms/form_pages.h"
#include "frontend/forms/form_tabs.h"
#include "frontend/items/pages.h"

namespace {

// Drops the tab's form page if it shows an older list; the next visit builds it anew.
bool DropOutdatedRows(uint16_t page_number) {
  if (!TakeFavoritesChange()) return false;
  RetireFormPage(page_number);
  return true;
}

}  // namespace

void ShowFavoriteTab(ItemRecord& tab) {
  const uint16_t target = DropOutdatedRows(tab.page_number) ? tab.page_number : PageOfTab(tab);
  PageState& pages = Pages();
  pages.favorites_mode = true;
  pages.history_direction = HistoryDirection::Stay;
  if (target == tab.page_number) pages.history_depth = 0;
  SlideToForm(target);
  pages.advanced_focus = &tab;
}

void RefreshFavoriteTab() {
  const uint16_t shown = Pages().current_page_number;
  if (!IsSetupForm(shown, FormId::Favorites) || !DropOutdatedRows(shown)) return;
  Pages().history_direction = HistoryDirection::Stay;
  GotoForm(shown);
}
