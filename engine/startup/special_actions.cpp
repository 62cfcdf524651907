// What the special controls of the text-mode menu do when they are activated.
#include "engine/base/defaults.h"
#include "engine/base/engine_state.h"
#include "engine/base/model.h"
#include "engine/base/save.h"
#include "engine/base/storage.h"
#include "engine/base/text_application.h"
#include "engine/boot/boot_launch.h"
#include "engine/boot/legacy_devices.h"
#include "engine/health/driver_health.h"
#include "engine/model/callbacks.h"
#include "engine/model/front_end_pages.h"
#include "engine/model/messages.h"
#include "engine/model/special_controls.h"
#include "engine/post/text_screen.h"
#include "engine/security/hdd_security.h"
#include "engine/strings/hii_strings.h"
#include "platform/base/firmware.h"
#include "platform/base/text.h"
#include "platform/uefi/console.h"

namespace {

// Nothing boots while a change still needs its reset, or while setup is forced.
bool MayLaunch() {
  if (!Values().reset_needed) return !Engine().setup_request.Forced();
  const auto& application = RunningTextApplication();
  if (SaveChangesAndReset() && application) application->exit = true;
  return false;
}

// Gives the console to `launch` and takes it back afterwards.
template <typename Launch>
Status LaunchFromMenu(Launch launch) {
  if (!MayLaunch()) return Status::Success;
  auto screen = SaveTextScreen();
  if (auto* console = SystemTable().console_out) console->EnableCursor(console, false);
  ClearConsole(kWhiteOnBlack);
  const Status status = launch();
  if (const auto& application = RunningTextApplication()) {
    application->launched = true;
    application->ReclaimScreen();
  }
  RestoreTextScreen(std::move(screen));
  return status;
}

void SelectDrive(uint16_t drive) {
  Bytes status = ReadVariableCached(VariableIndex::DriveSecurity);
  if (status.empty()) return;
  UpdateHddSecurityStatus(status, drive);
  SetVariableByIndex(VariableIndex::DriveSecurity, status);
}

void RunById(ControlRecord& control, SpecialId id, uint16_t parameter) {
  switch (id) {
    case SpecialId::BootOption:
      LaunchFromMenu([&] { return LaunchBootMenuItem(parameter); });
      break;
    case SpecialId::Action:
      if (Model().front_end) Model().front_end->RunAction(static_cast<uint8_t>(parameter));
      break;
    case SpecialId::FormTable:
      CallQuestionCallback(control.handle, parameter, static_cast<uint64_t>(id));
      break;
    case SpecialId::LegacyGroup:
      SelectLegacyOption(parameter);
      PublishLegacyDeviceCount();
      break;
    case SpecialId::DriveSecurity:
      SelectDrive(parameter);
      break;
    case SpecialId::DriverHealth:
      UpdateHealthControllerCount(parameter);
      break;
    case SpecialId::ControllerHealth:
      RunDriverHealthOperation(control, parameter);
      break;
    default:
      break;
  }
}

}  // namespace

Status LaunchSpecialApplication(const SpecialVariableRecord& record) {
  Status status = Status::NotFound;
  if (record.Has(SpecialVariableRecord::kFirmwareFile)) status = LaunchFirmwareFile(record.guid);
  if (!record.Has(SpecialVariableRecord::kPathList)) return status;
  for (const std::u16string_view path : Split<char16_t>(record.name, u'|')) {
    if (IsError(status) && !path.empty()) status = LaunchFilePath(path);
  }
  return status;
}

void RunSpecialItemAction(ControlRecord& control) {
  const auto special = FindSpecialVariable(control);
  if (!special || special->parameter == kNotSpecial) return;
  const SpecialVariableRecord& record = *special->record;
  if (record.Has(SpecialVariableRecord::kIdValid))
    return RunById(control, record.id, special->parameter);
  if (!record.Has(SpecialVariableRecord::kFirmwareFile | SpecialVariableRecord::kPathList)) return;
  if (IsError(LaunchFromMenu([&] { return LaunchSpecialApplication(record); })))
    ShowNotice(EngineString(StringId::Warning), EngineString(StringId::SecureBootBlocksShell));
}
