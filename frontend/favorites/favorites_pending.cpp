// Stands in until this module is written.
#include "frontend/advanced/form_pages.h"
#include "frontend/advanced/form_tabs.h"
#include "frontend/favorites/favorites.h"

void InitFavorites() {}

Status SaveFavorites() {
  return Status::Success;
}

void OnF3Key() {}

void ShowFavoriteTab(ItemRecord& tab) {
  SlideToForm(PageOfTab(tab));
}
