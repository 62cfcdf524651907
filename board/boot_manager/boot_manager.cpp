// The board's boot manager: it brings up what the setup driver expects of a platform, loads the
// driver and hands the boot to it.

#include "board/boot_manager/boot_options.h"
#include "board/boot_manager/console_control.h"
#include "board/boot_manager/display.h"
#include "board/boot_manager/keyboard.h"
#include "board/boot_manager/log.h"
#include "board/boot_manager/platform_variables.h"
#include "board/boot_manager/variable_services.h"
#include "board/support/board_settings.h"
#include "board/support/board_volumes.h"
#include "board/support/volumes.h"
#include "platform/base/debug.h"
#include "platform/base/protocols.h"
#include "platform/protocols/post_screen.h"
#include "platform/runtime/image_main.h"

namespace {

// The volumes given to this one machine. Files are searched in the order of the volumes, so theirs
// take the place of the built-in ones.
void AddExtraVolumes() {
  for (int index = 0; const auto volume = KeepBoardFile(Format("volume%d", index)); ++index) {
    AddFirmwareVolume(*volume);
  }
}

void StartBoardDrivers(ByteView board_volume) {
  AddExtraVolumes();
  AddFirmwareVolume(board_volume);
  DispatchDrivers();
}

void ConnectDevices() {
  ConnectDisplay();
  ConnectAllControllers();
  SetUpTextOutput();
  SetUpKeyboard();
  UpdateBootOptions();

  efi::Handle handle = nullptr;
  InstallProtocol(handle, DEVICES_CONNECTED_GUID, nullptr);
  DispatchDrivers();
}

void StartSetupDriver(ByteView setup_volume) {
  DebugPrint("board: loading the setup driver\n");
  AddFirmwareVolume(setup_volume);
  DispatchDrivers();
  InstallConsoleControl();  // Last, because it brings up the POST screen and the password prompt.
}

}  // namespace

Status ImageMain(efi::Handle) {
  StartLog();
  DebugPrint("board: power on\n");
  const auto* volumes = LocateProtocol<BoardVolumesProtocol>();
  if (!volumes) {
    DebugPrint("board: the loader left no volumes, so OVMF goes on\n");
    return Status::NotFound;
  }
  BootServices().SetWatchdogTimer(0, 0, 0, nullptr);
  RemoveOwnDriverOption();
  WrapVariableServices();
  CreatePlatformVariables();

  StartBoardDrivers(volumes->board);
  ConnectDevices();
  StartSetupDriver(volumes->setup);

  while (const auto* post_screen = LocateProtocol<PostScreenProtocol>()) {
    DebugPrint("board: starting the boot flow\n");
    post_screen->RunBootFlow();
  }
  DebugPrint("board: the setup driver is not running, so OVMF goes on\n");
  return Status::Success;
}
