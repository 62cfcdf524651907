// Which page is where, and the one way to bring a page to the front.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "frontend/items/page_item.h"
#include "frontend/items/page_lookup.h"

// How the next GotoForm counts in the history of the favourites.
enum class HistoryDirection : uint8_t { Forward, Back, Stay };

struct PageState {
  // The pages that others have to tell apart. Each is put here by the module that builds it.
  Ref<PageItem> empty;
  Ref<PageItem> advanced;
  Ref<PageItem> iko;
  Ref<PageItem> fans;
  Ref<PageItem> favorites;
  Ref<PageItem> launcher;
  Ref<PageItem> boot;
  Ref<PageItem> bbs_menu;
  Ref<PageItem> message_box;
  Ref<PageItem> password_dialog;
  Ref<PageItem> selection_popup;

  // The page to which popups return, and what gets the focus then.
  Weak<PageItem> current_page;
  Weak<ItemRecord> current_record;
  // Set by ShowPage.
  Weak<PageItem> last_shown_page;
  // While set, ProcessItemUpdates lists every widget in the focus order, not only the dirty ones.
  // ShowPage clears it.
  bool page_changed = false;

  // The form in Advanced Mode.
  Weak<PageItem> current_form_page;
  uint16_t current_page_number = kRootPage;
  uint16_t current_form_id = FormId::Main;
  Weak<ItemRecord> advanced_focus;    // The last tab or tree item used.
  Weak<ItemRecord> focus_before_iko;  // Where F7 returns to.

  // While the user moves through forms entered from the favourites tab.
  bool favorites_mode = false;
  uint8_t history_depth = 0;
  HistoryDirection history_direction = HistoryDirection::Forward;

  // The order that the user last dragged a boot list into, until it is applied.
  std::optional<std::vector<uint16_t>> pending_boot_order;
  bool language_changed = false;
};

PageState& Pages();

// Creates the page's widgets if need be, applies its dirty levels and focuses `focus`; when that is
// in a row that is hidden or greyed now, the nearest row that can take the focus, or else the first
// widget that can. A null page does nothing.
void ShowPage(PageItem* page, const ItemRecord* focus = nullptr);
inline void ShowPage(const Ref<PageItem>& page, const ItemRecord* focus = nullptr) {
  ShowPage(page.Get(), focus);
}
// Shows the current page with the current record.
void ReturnToCurrentPage();
// Makes it the current page, with its root's record as the current record, and shows it.
void SwitchToPage(const Ref<PageItem>& page);

// Both are false for a null page.
bool IsPageShown(const Ref<PageItem>& page);
bool IsCurrentPage(const Ref<PageItem>& page);
// False while a popup is in front of it.
bool IsCurrentPageShown();

// A page and its focus, to come back to later.
struct PagePlace {
  static PagePlace Current();
  // The page on the screen, which may be a dialog, and the item that has the focus on it.
  static PagePlace Shown();

  // Falls back on the current page when this one is gone.
  void Show() const;
  void MakeCurrent() const;

  Weak<PageItem> page;
  Weak<ItemRecord> record;
};

// Advanced Mode, Iko Mode, the fan page and the favourites are read anew when next shown.
void InvalidateFrontEndPages();
// The launcher and its two pages as well.
void InvalidateMainPages();
// Marks the rows of the current page, or of its form, that differ from the model.
void ReevaluateCurrentPage();
// Applies the current page's dirty levels. Under a popup they wait until the page is back.
void UpdateCurrentPage();
// Both of these: shows what a value change has done.
void RefreshCurrentPage();
// Returns to the current page after any value or text may have changed, and with the boot options
// the rows of its form too. A question of the form that had the focus keeps it.
void ShowReloadedValues();
