// A setup run from entry to exit or reset.
#include "engine/base/setup_front_end.h"

#include "engine/base/engine_entry.h"
#include "engine/base/engine_state.h"
#include "engine/base/hooks.h"
#include "engine/base/model.h"
#include "engine/base/post_protocol.h"
#include "engine/post/repaint_request.h"
#include "engine/post/setup_entry.h"
#include "engine/post/sign_on.h"
#include "frontend/dialogs/message_box.h"
#include "frontend/dialogs/progress_dialog.h"
#include "frontend/dialogs/selection_popup.h"
#include "frontend/flash/flash_page.h"
#include "frontend/items/main_loop.h"
#include "frontend/items/page_template.h"
#include "frontend/items/pages.h"
#include "frontend/launcher/boot_pages.h"
#include "frontend/launcher/launcher_page.h"
#include "frontend/session/enter_setup.h"
#include "frontend/session/screen_lease.h"
#include "frontend/session/setup_run.h"
#include "frontend/setup/boot_menu_at_entry.h"
#include "gfx/canvas/screen_scale.h"
#include "gfx/runtime/graphics_runtime.h"
#include "platform/base/boot_mode.h"
#include "platform/base/debug.h"
#include "platform/base/events.h"
#include "platform/base/pool.h"
#include "platform/base/protocols.h"
#include "platform/base/scope.h"
#include "platform/base/variables.h"
#include "platform/hardware/hardware.h"
#include "platform/protocols/engine_variables.h"
#include "platform/protocols/image_resource.h"
#include "platform/protocols/mouse_driver.h"
#include "platform/uefi/graphics_output.h"

namespace {

constexpr uint16_t kResetControlPort = 0xCF9;
constexpr uint8_t kFullResetBit = 0x08;
constexpr uint8_t kFullResetCommand = 0x0E;

enum class EmptyPage { Root = 1 };
constexpr PageItemTemplate kEmptyItems[] = {Item(WidgetType::Page, EmptyPage::Root)};
constexpr LayoutGroup kEmptyLayout[] = {
    {EmptyPage::Root, {Bounds(0, 0, 1024, 786), Background(kBlack)}},
};

Status EFIAPI StartNoProgressBar(size_t, size_t, size_t, size_t, size_t) {
  return Status::Success;
}

Status EFIAPI StepNoProgressBar() {
  return Status::Success;
}

// While it lives, other drivers get graphical dialogs from the POST-screen protocol.
struct GraphicalDisplayOperations {
  template <typename Operation>
  using Lent = ScopedValue<Operation>;

  Lent<decltype(&ShowPopupMenu)> menu{PostScreen().ShowPostMenu, ShowPopupMenu};
  Lent<decltype(&ShowMessageBox)> message_box{PostScreen().ShowPostMessageBox, ShowMessageBox};
  Lent<decltype(&ShowProgress)> progress_box{PostScreen().ShowPostProgressBox, ShowProgress};
  Lent<decltype(&StartNoProgressBar)> start_bar{PostScreen().StartProgressBar, StartNoProgressBar};
  Lent<decltype(&StepNoProgressBar)> step_bar{PostScreen().StepProgressBar, StepNoProgressBar};
};

// The other dialogs are built when they are needed.
void BuildFixedPages() {
  Pages().empty = BuildItemTree(kEmptyItems, kEmptyLayout);
  Pages().current_page = Pages().empty;
  BuildProgressDialog();
  BuildLauncherPage();
  BuildBootPage();
  BuildBbsMenuPage();
}

Status OpenFirstPage() {
  const BootMode mode = GetBootMode();
  if (mode == BootMode::FlashUpdate || mode == BootMode::Recovery) {
    // The firmware update comes without setup, but not without its password.
    NotifySetupEntry();
    ReclaimScreen();
    EnterIkoFlash();
  } else if (const Status status = EnterSetup(); IsError(status)) {
    return status;
  }
  if (ReadVariableByte(kEnterIkoUpdateName, kEnterIkoUpdateGuid) == 1) EnterIkoFlash();
  return Status::Success;
}

Status RunSetupFrontEnd() {
  // Text-mode boxes draw straight over the graphics, also while a dialog's loop runs.
  constexpr int kEveryPass = 0;
  if (!CInputManager::GetInstance().AddPeriodicHandler(kEveryPass, [] {
        if (RepaintRequest::Take()) ReclaimScreen();
      }))
    Panic("no slot to take the screen back from text boxes");
  BuildFixedPages();

  const GraphicalDisplayOperations operations;
  const PostPhase::Scoped earlier_phase(Engine().post_status);
  if (Engine().post_status == PostStatus::BootPopup) ShowBootMenuAtEntry();
  Engine().post_status.Enter(PostStatus::InSetup);

  const Status status = OpenFirstPage();
  // The firmware update may have been left before the loop has even begun.
  if (!IsError(status) && !CInputManager::GetInstance().exit) RunMainLoop();
  return status;
}

void ClearScreen(efi::GraphicsOutput& output) {
  efi::BltPixel black{};
  const auto& mode = *output.mode->info;
  output.Blt(&output, &black, efi::BltOperation::VideoFill, 0, 0, 0, 0, mode.horizontal_resolution,
             mode.vertical_resolution, 0);
}

void ResetMachine() {
  DispatchHook(Hooks().before_reset);
  if (ReadPort<uint8_t>(kResetControlPort) & kFullResetBit) {
    WritePort(kResetControlPort, kFullResetCommand);
  }
  RuntimeServices().ResetSystem(efi::ResetType::Cold, Status::Success, 0, nullptr);
}

Status RunGraphicalSetup() {
  auto* output = LocateProtocol<efi::GraphicsOutput>();
  auto* mouse = LocateProtocol<MouseDriverProtocol>();
  if (!output || !mouse) return Status::NotFound;
  SelectGraphicsMode1024x768();

  auto* images = LocateProtocol<ImageResourceProtocol>();
  if (images) images->OpenSet(&kSetupImageSet);
  auto run = std::make_unique<SetupRun>(*output, *mouse);
  const Status status = RunSetupFrontEnd();
  const bool entered = IsSetupEntered();
  run.reset();
  if (images) images->ReleaseSet(&kSetupImageSet);
  ClearScreen(*output);

  const bool reset_needed = Values().reset_needed;
  Values().changes_saved = false;
  if (entered) EngineShutdown(Status::Success);
  if (reset_needed) ResetMachine();
  return status;
}

}  // namespace

Status EnterGraphicalSetup() {
  CloseEventAndClear(Engine().post_key_poll_timer);
  const ScopedValue running(Engine().setup_running, true);
  UpdateSignOnStrings();
  return RunGraphicalSetup();
}

void SelectGraphicsMode1024x768() {
  auto* output = LocateProtocol<efi::GraphicsOutput>();
  if (!output) return;
  for (uint32_t mode = 0; mode < output->mode->max_mode; ++mode) {
    size_t size = 0;
    efi::GraphicsModeInfo* info = nullptr;
    if (IsError(output->QueryMode(output, mode, &size, &info))) return;
    const PoolPtr<efi::GraphicsModeInfo> owned(info);
    if (info->horizontal_resolution != kDesignWidth) continue;
    output->SetMode(output, mode);
    return;
  }
}
