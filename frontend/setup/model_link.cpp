#include "frontend/session/model_link.h"

#include "engine/base/model.h"
#include "engine/model/package_queue.h"
#include "frontend/dialogs/password_dialog.h"
#include "frontend/favorites/favorites_page.h"
#include "frontend/forms/form_pages.h"
#include "frontend/items/pages.h"
#include "frontend/items/question_rows.h"
#include "frontend/search/search_page.h"
#include "frontend/session/form_exits.h"
#include "frontend/session/hot_keys.h"
#include "gfx/runtime/graphics_runtime.h"

ModelLink::ModelLink() {
  Model().front_end = this;
}

ModelLink::~ModelLink() {
  Model().front_end = nullptr;
}

void ModelLink::ApplyPackageChanges() {
  if (PackageChangePending() && DrainPackageNotifications()) {
    CloseOrphanedPasswordDialog();
    RebuildFavoritesPage();
    RebindSearchResults();
    RefreshCurrentPage();
    // The row that had the focus may have been rebuilt.
    if (IsPageShown(Pages().advanced) && !PagePlace::Shown().record && !replacement_page_) {
      replacement_page_ = Pages().current_page_number;
    }
  }
  if (replacement_page_ && IsPageShown(Pages().advanced)) ShowReplacementPage();
}

void ModelLink::ShowReplacementPage() {
  const uint16_t page = *std::exchange(replacement_page_, std::nullopt);
  if (page != kRootPage) return ::GotoForm(page);
  const std::vector<uint16_t> tabs = TabPages();
  if (tabs.empty()) return OnEscKey();
  ::GotoForm(tabs.front());
}

std::optional<uint16_t> ModelLink::CurrentPage() const {
  return replacement_page_.value_or(Pages().current_page_number);
}

Status ModelLink::HandleBrowserActionRequest(BrowserActionRequest request) {
  return ::HandleBrowserActionRequest(request);
}

void ModelLink::RunAction(uint8_t code) {
  RunActionEntry(code);
}

void ModelLink::RetirePage(uint16_t page) {
  RetireFormPage(page);
}

// Rows hold copies of their controls, and the other forms are updated as they are entered.
void ModelLink::RebindPageItems() {
  if (PageItem* form = FindFormPage(Pages().current_page_number)) UpdateFormRows(*form);
}

// A form page is built when it is first entered, which is all that a new page needs.
void ModelLink::BuildFormRows(uint16_t, uint16_t) {
  RebindPageItems();
}

void ModelLink::GotoForm(uint16_t page) {
  replacement_page_ = page;
}
