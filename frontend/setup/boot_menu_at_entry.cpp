#include "frontend/setup/boot_menu_at_entry.h"

#include "engine/base/engine_state.h"
#include "engine/base/hooks.h"
#include "frontend/items/pages.h"
#include "frontend/session/screen_lease.h"
#include "textui/boot_popup.h"

void ShowBootMenuAtEntry() {
  Engine().setup_request.Withdraw(SetupWithdrawal::BootMenuAtEntry);
  // This may ask for the password in text mode.
  PrepareBootPopupList();
  ReclaimScreen();
  ShowPage(Pages().empty);
  RunBootMenuPopup();

  const ScreenLease lease;
  DispatchHook(Hooks().boot_popup_selected, BootPopupSelection);
  Engine().setup_request.Ask(SetupAsker::BootMenuChoice);
}
