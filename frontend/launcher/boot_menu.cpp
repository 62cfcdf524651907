#include "frontend/launcher/boot_menu.h"

#include "engine/boot/boot_launch.h"
#include "engine/boot/boot_names.h"
#include "engine/boot/boot_popup_state.h"
#include "forms/setup_forms_bytes.h"
#include "frontend/dialogs/list_popup.h"
#include "frontend/dialogs/message_box.h"
#include "frontend/session/screen_lease.h"
#include "platform/base/variables.h"
#include "platform/protocols/engine_variables.h"

namespace {

constexpr auto kBootMenuKeyByte = setup_forms::SIBoardItemControlBytes::kBootMenuKey;

// Row by row. Items count in the order in which the options were found, as they do for a launch.
std::vector<BootPopupEntry> EnabledItems() {
  std::vector<BootPopupEntry> items;
  for (uint16_t item = 0; item < CountBootMenuItems(); ++item) {
    if (IsBootMenuItemDisabled(item, BootMenuOrder::Discovery, BootValues::Stored)) continue;
    if (auto name = GetBootMenuItemName(item, BootMenuOrder::Discovery)) {
      items.push_back({std::move(*name), item});
    }
  }
  return items;
}

void OnBootMenuItem(ItemRecord&, const ItemEvent& event) {
  if (!event.Is(ItemEvent::Kind::Activate)) return;
  const std::vector<BootPopupEntry> items = EnabledItems();
  if (event.value < items.size()) BootFromSetup(static_cast<uint16_t>(items[event.value].index));
}

void CloseBootMenuPopup() {
  ShowPage(Pages().current_page.Get());
}

}  // namespace

void BootFromSetup(uint16_t item) {
  {
    const ScreenLease lease;
    BootPopup().selection_index = item;
    LaunchBootMenuItem(item);
  }
  ReturnToCurrentPage();
}

void OnBootMenuButton() {
  ListPopup popup{
      .title = StringId::BootMenuTitle, .on_row = OnBootMenuItem, .on_cancel = CloseBootMenuPopup};
  for (BootPopupEntry& item : EnabledItems()) popup.rows.push_back(std::move(item.name));
  if (!popup.rows.empty()) return ShowListPopup(std::move(popup));
  ShowMessageBoxIds(StringId::BootMenuTitle, StringId::NoBootableDevices);
}

void OnF8Key() {
  const std::optional<uint8_t> wanted =
      ReadVariableByte(kBoardItemControlName, kBoardItemControlGuid, kBootMenuKeyByte);
  if (wanted.value_or(0) != 0 && IsPageShown(Pages().iko)) OnBootMenuButton();
}
