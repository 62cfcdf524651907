#include "engine/boot/boot_conditions.h"

#include <algorithm>

#include "engine/base/board_forms.h"
#include "engine/base/form_ids.h"
#include "engine/base/model.h"
#include "engine/boot/boot_devices.h"
#include "engine/boot/boot_flow.h"
#include "engine/boot/boot_launch.h"
#include "engine/post/display_services.h"
#include "engine/post/images.h"
#include "engine/post/post_screen.h"
#include "engine/post/text_screen.h"
#include "engine/security/boot_password.h"
#include "engine/strings/hii_strings.h"
#include "platform/base/events.h"
#include "platform/base/protocols.h"
#include "platform/base/variables.h"
#include "platform/pictures/bmp.h"
#include "platform/pictures/bmp_header.h"
#include "platform/protocols/boot_check.h"
#include "platform/protocols/boot_images.h"
#include "platform/protocols/engine_variables.h"

namespace {

using enum BootFlowCondition;

struct BootFlowRecord {
  BootFlowCondition condition;
  std::optional<SetupPage> page = {};
  bool force_setup = false;
  bool skip_wait = false;
  bool no_device_message = false;   // With nothing to boot, say so rather than enter setup.
  bool try_default_loader = false;  // With nothing to boot, try removable media and the shell.
  std::optional<StringId> message = {};
  uint16_t message_seconds = 0;  // 0 leaves the message up.
  BootFlowCallback callback = nullptr;
};

Status ShowBootFlowImage() {
  auto* platform = LocateProtocol<BootFlowImageProtocol>();
  if (!platform) return Status::NotFound;
  size_t x = 0;
  size_t y = 0;
  const uint8_t* file = nullptr;
  if (const Status status = platform->GetImage(platform, &x, &y, &file); IsError(status)) {
    return status;
  }
  // The picture comes without a size, so its own header has to be believed.
  const auto* header = reinterpret_cast<const BmpHeader*>(file);
  Picture picture;
  if (header && header->signature == BmpHeader::kSignature &&
      !IsError(ConvertBmpToGopBlt({file, header->file_size}, picture))) {
    BltImageAligned(picture, {Placement::Custom, static_cast<int64_t>(x), static_cast<int64_t>(y)});
  }
  return platform->OnImageShown(platform);
}

Status LaunchHotKeyOption() {
  const auto option = Engine().hot_key_option;
  return option ? LaunchBootOption(*option) : Status::NotFound;
}

// The boot menu is part of graphical setup, which shows it when it starts in this phase.
Status OnBootPopupKey() {
  const InstalledPasswords installed = GetInstalledPasswords();
  if (installed.user && (!installed.administrator || Engine().access_level == AccessLevel::User)) {
    return Status::Success;
  }
  Engine().post_status.Enter(PostStatus::BootPopup);
  Engine().setup_request.Ask(SetupAsker::BootMenuKey);
  return Status::Success;
}

Status RunKeyHandlerCallback() {
  const BootFlowCallback callback = Engine().key_handler_callback;
  return callback ? callback() : Status::Success;
}

Status KeepSpecialBootFlow() {
  Engine().current_condition = PlatformBoot;
  return Status::Success;
}

constexpr SetupPage kMainPage{0x0001, 0, FormId::Main};
constexpr SetupPage kErrorPage{0xF00C, 0, 1};
constexpr SetupPage kRecoveryPage{0x0040, 0, 1};
constexpr SetupPage kPlatformPage{0x0079, 0, 1};

constexpr BootFlowRecord kBootFlowTable[] = {
    {.condition = Normal},
    {.condition = FirmwareUpdate, .page = kMainPage},
    {.condition = PlatformFirmwareUpdate, .page = kMainPage},
    {.condition = Error, .page = kErrorPage, .force_setup = true, .try_default_loader = true},
    {.condition = Recovery, .page = kRecoveryPage, .try_default_loader = true},
    {.condition = PlatformPage, .page = kPlatformPage, .try_default_loader = true},
    {.condition = FirmwareUi, .page = kMainPage, .try_default_loader = true},
    {.condition = ShowImage, .callback = ShowBootFlowImage},
    {.condition = HotKeyOption, .callback = LaunchHotKeyOption},
    {.condition = BootPopup, .callback = OnBootPopupKey},
    {.condition = KeyHandler, .callback = RunKeyHandlerCallback},
    {.condition = NoSetup, .skip_wait = true, .no_device_message = true},
    {.condition = PlatformBoot,
     .skip_wait = true,
     .try_default_loader = true,
     .callback = KeepSpecialBootFlow},
};

// A callback answers with a status, as the platform's protocol, the option it boots or the key
// handler that supplied it answered: UNSUPPORTED forces setup and NOT_STARTED skips the wait.
BootFlowVerdict VerdictOfCallback(Status status) {
  if (status == Status::Unsupported) return BootFlowVerdict::ForceSetup;
  if (status == Status::NotStarted) return BootFlowVerdict::SkipWait;
  return BootFlowVerdict::Wait;
}

const BootFlowRecord* FindCurrentRecord() {
  constexpr Guid kTpmBootFlowGuid = "B6460A49-0AC1-484F-AE58-F16EB239DB3D"_guid;
  auto condition =
      ReadFirmwareVariableAs<BootFlowCondition>(u"TPMBootFlow", kTpmBootFlowGuid).value_or(Normal);
  if (condition == Normal) condition = ReadBootFlowVariable();
  const auto* record = std::ranges::find(kBootFlowTable, condition, &BootFlowRecord::condition);
  return record == std::end(kBootFlowTable) ? nullptr : record;
}

void RequestSetupPage(const SetupPage& page) {
  if (!FindPageByClass(page.form_set_class, page.subclass, page.form_id)) return;
  Engine().setup_request.Ask(SetupAsker::BootFlowPage, page);
}

void ShowBootFlowMessage(StringId message, uint16_t seconds) {
  if (!SystemTable().console_out) return;
  SetConsoleMode(ConsoleControlProtocol::Mode::Text);
  ClearTextScreen();
  if (const auto size = QueryConsoleSize()) SetTextScreenSize(size->columns, size->rows);
  efi::Event self_closing_timer = nullptr;
  ShowTextInfoBox(u"", EngineString(message).c_str(), seconds, &self_closing_timer);
}

void TryDefaultLoaders() {
  constexpr Guid kBeforeShellEvent = "06449BC5-4494-4F8C-8773-1D2464C0E7EC"_guid;
  LaunchFilePath(kRemovableMediaLoader);
  SignalNamedEvent(kBeforeShellEvent);
  LaunchFirmwareFile(kShellFile);
}

// A platform boot runs the check only when the settings say so, and forgets the errors that it
// finds. Returns whether the settings ask for a report all the same.
bool CheckDuringPlatformBoot(BootCheckProtocol& check) {
  using board_forms::SetupBytes;
  constexpr uint8_t kNeverCheck = 2;
  constexpr uint8_t kReportedKind = 11;

  const Bytes settings = ReadVariableCopy(kSetupName, kSetupGuid).value_or(Bytes());
  const auto byte = [&](NamedBytes<SetupBytes> name) {
    return LoadAt<uint8_t>(settings, name).value_or(0);
  };
  if (byte(SetupBytes::kBootCheck) != 0 && byte(SetupBytes::kBootCheckMode) != kNeverCheck) {
    check.Check();
  }
  check.error_found = 0;
  return byte(SetupBytes::kBootCheckReportPending) == 1 &&
         byte(SetupBytes::kBootCheckReportKind) == kReportedKind;
}

void ClearCmosFailure() {
  constexpr char16_t kName[] = u"CMOSfailflag";
  constexpr Guid kGuid = "C89DC9C7-5105-472C-A743-B1621E142B41"_guid;
  auto flags = ReadVariableAs<std::array<uint8_t, 2>>(kName, kGuid);
  if (!flags || (*flags)[1] != 1) return;
  (*flags)[1] = 0;
  WriteVariable(kName, kGuid, efi::kVariableNvBsRt, *flags);
}

}  // namespace

BootFlowVerdict RunBootFlowRecord() {
  const BootFlowRecord* record = FindCurrentRecord();
  if (!record) return BootFlowVerdict::Wait;
  BootFlowVerdict verdict =
      record->callback ? VerdictOfCallback(record->callback()) : BootFlowVerdict::Wait;
  if (record->force_setup) verdict = BootFlowVerdict::ForceSetup;
  if (record->message) ShowBootFlowMessage(*record->message, record->message_seconds);
  if (record->page) RequestSetupPage(*record->page);
  if (!record->skip_wait) return verdict;
  Engine().setup_request.Withdraw(SetupWithdrawal::SkipWait);
  return BootFlowVerdict::SkipWait;
}

FallbackVerdict RunBootFlowFallback() {
  const BootFlowRecord* record = FindCurrentRecord();
  if (!record) return FallbackVerdict::NoCondition;
  if (record->page) {
    RequestSetupPage(*record->page);
    return FallbackVerdict::KeepTrying;
  }
  if (record->try_default_loader) TryDefaultLoaders();
  return record->no_device_message ? FallbackVerdict::KeepTrying : FallbackVerdict::EnterSetup;
}

void RunPlatformBootCheck() {
  auto* check = LocateProtocol<BootCheckProtocol>();
  if (!check) return;
  bool report = false;
  if (ReadBootFlowVariable() == PlatformBoot) {
    report = CheckDuringPlatformBoot(*check);
  } else {
    check->Check();
  }
  auto* gate = LocateProtocol<BootCheckGateProtocol>();
  if (!gate || IsError(gate->Allow(check))) return;
  if (!report && check->error_found != 1 && check->report_requested != 1) return;

  EraseLogo();
  uint8_t enter_setup = 0;
  if (check->Report(&enter_setup) == BootCheckProtocol::kEnterSetup || enter_setup == 1) {
    Engine().setup_request.Ask(SetupAsker::BootCheckReport);
    Engine().current_condition = Normal;
    WriteBootFlowVariable(Normal);
  }
  ClearCmosFailure();
}
