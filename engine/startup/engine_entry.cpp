#include "engine/base/engine_entry.h"

#include <utility>

#include "engine/base/post_protocol.h"
#include "engine/base/setup_data.h"
#include "engine/base/text_application.h"
#include "engine/boot/boot_options.h"
#include "engine/boot/option_deletion.h"
#include "engine/model/callbacks.h"
#include "engine/model/form_browser.h"
#include "engine/model/model_build.h"
#include "engine/model/refresh_events.h"
#include "engine/post/boot_logo_table.h"
#include "engine/post/post_keys.h"
#include "engine/post/text_screen.h"
#include "engine/startup/console_watch.h"
#include "engine/startup/engine_start.h"
#include "engine/strings/hii_strings.h"
#include "engine/strings/text_metrics.h"
#include "platform/base/protocols.h"
#include "platform/protocols/boot_logo_status.h"
#include "platform/uefi/hii.h"

namespace {

Status EFIAPI InvalidateBootLogo() {
  ClearBgrtDisplayed();
  return Status::Success;
}

constexpr BootLogoStatusProtocol kBootLogoStatus{InvalidateBootLogo};

// Without its strings the engine shows empty texts, but still boots.
void RegisterStrings() {
  const auto* packages = HandleProtocol<efi::HiiPackageListHeader>(ImageHandle());
  efi::HiiDatabase* database = Hii().database;
  if (packages) database->NewPackageList(database, packages, nullptr, &Engine().engine_hii_handle);
}

Status InstallProtocols() {
  efi::Handle& handle = Engine().engine_handle;
  const Status status = InstallProtocol(handle, PostScreen());
  if (IsError(status)) return status;
  RemoveOtherFormBrowsers();
  InstallProtocol(handle, FormBrowser());
  InstallProtocol(handle, kBootLogoStatus);
  return Status::Success;
}

// The firmware unloads an image whose entry fails, so nothing may be left pointing into it.
void WithdrawEngine() {
  UninstallSetupKeyStatusProtocol();
  if (const efi::Handle handle = std::exchange(Engine().engine_handle, nullptr)) {
    UninstallProtocol(handle, kBootLogoStatus);
    UninstallProtocol(handle, FormBrowser());
    UninstallProtocol(handle, PostScreen());
  }
  if (const efi::HiiHandle strings = std::exchange(Engine().engine_hii_handle, nullptr)) {
    Hii().database->RemovePackageList(Hii().database, strings);
  }
}

Status StartEngine() {
  Status status = LocateHiiProtocols();
  if (IsError(status)) return status;
  RegisterStrings();
  AllocateTextScreenImages();
  status = LoadSetupData(ImageHandle());
  if (IsError(status)) return EngineShutdown(status);
  status = LoadVariableCache();
  if (IsError(status)) return status;

  DispatchHook(Hooks().engine_start, OnEngineStart);
  Engine().post_status.Enter(PostStatus::Started);
  status = InstallProtocols();
  return IsError(status) ? status : RegisterConsoleWatches();
}

void EndTextApplication() {
  // From this depth on, an outer boot flow is still running the menu.
  constexpr uint64_t kNestedInsideMenu = 3;
  auto& application = RunningTextApplication();
  if (application && Engine().boot_flow_nesting >= kNestedInsideMenu) {
    application->exit = false;
  } else {
    application.reset();
  }
}

}  // namespace

Status EngineEntry(const EngineSettings& settings) {
  Engine().hook_table = &settings.hooks;
  Engine().password_multiplier = settings.password_multiplier;
  PlatformSecurity().flagged_certificates = settings.flagged_certificates;
  LoadOptions().hide_hidden_boot_options = settings.hide_hidden_boot_options;
  const Status status = StartEngine();
  if (IsError(status)) WithdrawEngine();
  return status;
}

Status EngineShutdown(Status status) {
  EndTextApplication();
  CloseRefreshEvents();
  InvokeAllFormCallbacks(FormEvent::FormClose);
  UndoOptionDeletions();  // Whatever was not saved is dropped.
  FreeValueCache();
  FreeSetupModel();
  FreeGlyphWidths();
  if (auto* console = SystemTable().console_out) console->Reset(console, false);
  ClearConsole();
  ShowCursor(false);
  return status;
}
