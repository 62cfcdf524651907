#include "textui/boot_popup.h"

#include <vector>

#include "engine/base/hooks.h"
#include "engine/base/value_cache.h"
#include "engine/boot/boot_flow.h"
#include "engine/boot/boot_launch.h"
#include "engine/boot/boot_names.h"
#include "engine/post/setup_entry.h"
#include "engine/post/text_screen.h"
#include "engine/strings/hii_strings.h"
#include "engine/strings/string_tokens.h"
#include "platform/base/protocols.h"
#include "platform/base/variables.h"
#include "textui/objects/text_layout.h"

namespace {

constexpr uint16_t kCountWhenUnreadable = 2;

bool IsDisabled(size_t item) {
  return IsBootMenuItemDisabled(item, BootMenuOrder::Discovery, BootValues::Stored);
}

uint16_t MenuTokenOf(size_t item) {
  const auto name = GetBootMenuItemName(item, BootMenuOrder::Discovery);
  if (IsDisabled(item) || (!name && LoadOptions().hide_hidden_boot_options)) {
    return MenuItem::kHiddenToken;
  }
  return InternString(kEnginePackage, name.value_or(u""));
}

}  // namespace

Status PrepareBootPopupList() {
  NotifySetupEntry();
  return BuildBootPopupList();
}

Status BuildBootPopupList() {
  WriteVariable(kBootNowCountName, kBootNowCountGuid, efi::kVariableBootServiceAccess,
                BytesOf(CountBootMenuItems()));
  const Status status = LoadVariableCache(&Values().optimized_defaults);
  if (IsError(status)) return status;

  // Selecting the console mode as well would disturb graphical setup, which calls this.
  SetTextScreenSize(kMaxTextColumns, kMaxTextRows);

  const Bytes stored = ReadVariableCopy(kBootNowCountName, kBootNowCountGuid).value_or(Bytes());
  const uint16_t count = LoadAt<uint16_t>(stored, 0).value_or(kCountWhenUnreadable);
  BootPopup().list.clear();
  for (uint32_t item = 0; item < count; ++item) {
    const auto name = GetBootMenuItemName(item, BootMenuOrder::Discovery);
    BootPopup().list.push_back({name.value_or(u""), item});
  }
  return Status::Success;
}

void BootPopupSelection() {
  if (Engine().setup_request.Stands()) return;

  const uint16_t chosen = BootPopup().selection_index;
  if (!IsDisabled(chosen)) LaunchBootMenuItem(chosen);
  for (size_t item = 0; item < BootPopup().list.size(); ++item) {
    if (item != chosen && !IsDisabled(item)) LaunchBootMenuItem(item);
  }
}

Status RunBootMenuPopup() {
  auto* post_screen = LocateProtocol<PostScreenProtocol>();
  if (!post_screen) return Status::NotFound;

  const size_t enter_setup = BootPopup().list.size();
  std::vector<MenuItem> items(enter_setup + 1);
  for (size_t item = 0; item < enter_setup; ++item) items[item].token = MenuTokenOf(item);
  items[enter_setup].token = Token(StringId::EnterSetup);

  BootPopup().selection_index = 0;
  uint16_t selection = 0;
  const Status status = post_screen->ShowPostMenu(
      Engine().engine_hii_handle, Token(StringId::SelectBootDevice),
      Token(StringId::BootMenuLegend), items.data(), items.size(), &selection);
  if (status == Status::Aborted) {
    DispatchHook(Hooks().default_boot);
  } else if (!IsError(status) && selection == enter_setup) {
    Engine().setup_request.Ask(SetupAsker::BootMenuChoice);
  } else if (!IsError(status)) {
    BootPopup().selection_index = selection;
  }
  return status;
}

void RunGraphicalBootMenu() {
  ClearTextScreen();
  SelectTextLayout();
  RunBootMenuPopup();
  ResetBootFlowVariable();
}
