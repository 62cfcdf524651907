#include "engine/boot/boot_flow.h"

#include <algorithm>
#include <utility>

#include "engine/base/engine_entry.h"
#include "engine/base/setup_data.h"
#include "engine/base/setup_front_end.h"
#include "engine/base/storage.h"
#include "engine/base/variable_index.h"
#include "engine/boot/bbs_table.h"
#include "engine/boot/boot_conditions.h"
#include "engine/boot/boot_launch.h"
#include "engine/boot/legacy_devices.h"
#include "engine/model/model_build.h"
#include "engine/post/post_keys.h"
#include "engine/post/post_messages.h"
#include "engine/post/post_screen.h"
#include "engine/post/sign_on.h"
#include "engine/post/text_screen.h"
#include "engine/security/boot_password.h"
#include "engine/strings/hii_strings.h"
#include "engine/strings/languages.h"
#include "platform/base/events.h"
#include "platform/base/scope.h"
#include "platform/base/variables.h"
#include "platform/hardware/hardware.h"
#include "platform/protocols/engine_variables.h"

namespace {

constexpr Guid kBeforeCheckEvent = "FEF8E123-4A35-404C-9495-DCCE763711EF"_guid;
constexpr Guid kBeforeWaitEvent = "1CBFC9B6-7F1E-4E9E-801F-FBCE4D92A76D"_guid;
constexpr Guid kAfterWaitEvent = "CAD40D6E-C871-4398-910D-2D74EE94711A"_guid;
constexpr Guid kAfterSetupEvent = "03CCB061-CDA8-4C45-9609-ECDBCFD9E239"_guid;
constexpr Guid kAfterFirstLaunchEvent = "C48D651C-9D0E-4CE7-AD39-EDD1AB836B30"_guid;

constexpr uint16_t kWaitForEver = 0xFFFF;

bool IsPlatformBoot() {
  return Engine().current_condition == BootFlowCondition::PlatformBoot;
}

// A platform boot leaves no time to press a key, so one that is held down gets a second.
void CatchHeldKey() {
  constexpr uint16_t kKeyboardStatusPort = 0x64;
  constexpr uint8_t kOutputBufferFull = 0x01;
  constexpr uint16_t kPostCodePort = 0x80;
  constexpr size_t kSecondInMicroseconds = 1'000'000;
  if (Engine().setup_request.Stands() || ReadBootFlowVariable() != BootFlowCondition::PlatformBoot)
    return;
  if (!(ReadPort<uint8_t>(kKeyboardStatusPort) & kOutputBufferFull)) return;

  efi::Event timer = nullptr;
  CreateTimer(timer, OnPostKeyTimer, nullptr, efi::TimerDelay::Periodic, Milliseconds(100));
  WritePort(kPostCodePort, ReadPort<uint8_t>(kKeyboardStatusPort));
  BootServices().Stall(kSecondInMicroseconds);
  RunPostKeyCheckHook();
  CloseEventAndClear(timer);
}

void FinishPost() {
  if (ReadVariableByte(kEnterIkoUpdateName, kEnterIkoUpdateGuid) == 1) {
    Engine().current_condition = BootFlowCondition::FirmwareUpdate;
  }
  DispatchHook(Hooks().boot_flow_start);
  CompletePostScreen();
  if (Values().current.empty()) LoadVariableCache();
  CloseEventAndClear(Engine().post_key_poll_timer);
  CatchHeldKey();
  // Lets pending notifications run, and stays at application level.
  BootServices().RaiseTpl(efi::Tpl::HighLevel);
  BootServices().RestoreTpl(efi::Tpl::Application);

  DiscoverBootOptions();
  BuildLanguageList();
  UpdateTitleStrings();
  Engine().post_status.Enter(PostStatus::BootFlow);
}

uint16_t ReadTimeoutSeconds() {
  constexpr uint16_t kDefault = 10;
  const auto stored = LoadAt<uint16_t>(GetVariableByIndex(VariableIndex::BootTimeout), 0);
  if (!stored) SetVariableByIndex(VariableIndex::BootTimeout, BytesOf(kDefault));
  return stored.value_or(kDefault);
}

// A condition that the platform has stored wins over the keys pressed so far. Returns false when
// such a key cancels a platform boot.
bool MergeKeysIntoCondition() {
  EngineState& engine = Engine();
  if (engine.current_condition == BootFlowCondition::Normal && !engine.setup_request.Stands())
    return true;
  const BootFlowCondition stored = ReadBootFlowVariable();
  if (stored == BootFlowCondition::Normal) {
    WriteBootFlowVariable(engine.current_condition);
    return true;
  }
  if (stored == BootFlowCondition::PlatformBoot &&
      (!IsPlatformBoot() || engine.setup_request.Stands())) {
    return false;
  }
  engine.current_condition = BootFlowCondition::Normal;
  return true;
}

void WaitForHotKey(uint16_t seconds) {
  constexpr uint64_t kLongestWait = Milliseconds(100) * 0xFFFE;
  constexpr uint16_t kLongestSeconds = 6553;
  bool expired = seconds == 0;
  efi::Event timer = nullptr;
  if (!expired && seconds != kWaitForEver) {
    const uint64_t time = seconds < kLongestSeconds ? Seconds(seconds) : kLongestWait;
    CreateTimer(timer, SetFlagOnEvent, &expired, efi::TimerDelay::Relative, time);
    if (!timer) expired = true;
  }
  // Setup would do these at its entry; a wait for the hot key has the time to do them first.
  if (!expired) {
    MakeLanguageNameTokens();
    BuiltInData();
  }
  SignalNamedEvent(kBeforeWaitEvent);
  while (!expired && !Engine().setup_request.Stands() &&
         Engine().current_condition == BootFlowCondition::Normal) {
    RunPostKeyCheckHook();
    DispatchHook(Hooks().boot_wait);
  }
  SignalNamedEvent(kAfterWaitEvent);
  CloseEventAndClear(timer);
}

// Settles whether setup comes before the boot. False when a platform boot has to be called off.
bool SettleCondition() {
  EngineState& engine = Engine();
  uint16_t seconds = ReadTimeoutSeconds();
  RunPostKeyCheckHook();
  if (!MergeKeysIntoCondition()) return false;
  SignalNamedEvent(kBeforeCheckEvent);
  RunPlatformBootCheck();

  const BootFlowVerdict verdict = RunBootFlowRecord();
  if (verdict == BootFlowVerdict::SkipWait) seconds = 0;
  if (verdict == BootFlowVerdict::ForceSetup) {
    engine.setup_request.Force();
    if (seconds != 0) seconds = kWaitForEver;
  }
  if (!IsPlatformBoot()) {
    engine.current_condition = BootFlowCondition::Normal;
  } else if (engine.access_level == AccessLevel::None && GetInstalledPasswords().user) {
    return false;
  }

  WaitForHotKey(seconds);
  if (!engine.setup_request.Forced() && engine.current_condition != BootFlowCondition::Normal) {
    WriteBootFlowVariable(engine.current_condition);
    RunBootFlowRecord();
  }
  return true;
}

// An error means that setup was refused or could not start.
Status RunSetup() {
  EngineState& engine = Engine();
  if (engine.access_level == AccessLevel::User) {
    engine.setup_request.Withdraw(SetupWithdrawal::UserLevel);
    return Status::Unsupported;
  }
  engine.setup_request.Ask(SetupAsker::SetupRun);

  const ScopedValue messages(engine.post_messages_enabled, false);
  const ScopedValue running(engine.setup_running, true);
  if (engine.post_status != PostStatus::BootPopup)
    engine.post_status.Enter(PostStatus::EnteringSetup);
  ResetConsoleInput();
  const Status status = EnterGraphicalSetup();
  SignalNamedEvent(kAfterSetupEvent);
  return status;
}

void RunSetupWhileWanted(bool wanted) {
  Engine().setup_request.Withdraw(SetupWithdrawal::SetupTaken);
  wanted |= Engine().setup_request.Forced();
  while (wanted) wanted = !IsError(RunSetup()) && Engine().setup_request.Forced();
}

void CreateEngineSetupOnFirstBoot() {
  Bytes stored = GetVariableByIndex(VariableIndex::EngineSetup);
  if (stored.size() < sizeof(EngineSetup)) EngineShutdown(InitEngineSetupVariable());
  Wipe(stored);
}

// The order up to its first missing or inactive option; the rest is disabled.
std::vector<uint16_t> ActiveBootOrder() {
  std::vector<uint16_t> order = ReadBootOrder();
  const auto is_active = [](uint16_t number) {
    const BootOption* option = FindBootOption(number);
    return option && option->IsActive();
  };
  order.erase(std::ranges::find_if_not(order, is_active), order.end());
  return order;
}

bool IsBootable(uint16_t number) {
  const BootOption* option = FindBootOption(number);
  if (!option || !option->IsActive()) return false;
  if (!option->IsLegacy()) return true;
  // An option whose devices have all gone or are disabled keeps its place, but there is nothing
  // to boot.
  return HasLegacyDeviceToBoot(*option);
}

// The boot manager hears the verdict as the status of its call.
Status StatusOf(FallbackVerdict verdict) {
  switch (verdict) {
    case FallbackVerdict::NoCondition:
      return Status::Success;
    case FallbackVerdict::KeepTrying:
      return Status::NotStarted;
    case FallbackVerdict::EnterSetup:
      return Status::Unsupported;
  }
  return Status::Unsupported;
}

// Discovery has read only the first option, so nothing else may be tried, least of all setup.
Status RunPlatformBoot() {
  if (ReadVariableAs<uint16_t>(u"BootNext", efi::kGlobalVariableGuid)) return Status::NotStarted;
  const std::vector<uint16_t> order = ActiveBootOrder();
  if (order.empty() || !IsBootable(order.front())) return StatusOf(RunBootFlowFallback());
  const Status status = LaunchBootOption(order.front(), order);
  SignalNamedEvent(kAfterFirstLaunchEvent);
  return status;
}

void LaunchBootNext() {
  const auto number = ReadVariableAs<uint16_t>(u"BootNext", efi::kGlobalVariableGuid);
  if (!number) return;
  DeleteVariable(u"BootNext", efi::kGlobalVariableGuid);
  LaunchBootOption(*number);
}

// These two go round for as long as the condition asks for it, and return true when the user has
// asked for setup in the meantime.

bool LaunchBootOrder(std::span<const uint16_t> order) {
  bool launched = false;
  while (true) {
    for (size_t i = 0; i < order.size(); ++i) {
      if (!IsBootable(order[i])) continue;
      LaunchBootOption(order[i], order.subspan(i));
      if (!std::exchange(launched, true)) SignalNamedEvent(kAfterFirstLaunchEvent);
    }
    if (RunBootFlowFallback() != FallbackVerdict::KeepTrying) return false;
    RunPostKeyCheckHook();
    if (Engine().setup_request.Stands()) return true;
  }
}

bool ReportNoBootOption() {
  FallbackVerdict verdict = RunBootFlowFallback();
  auto* console = SystemTable().console_out;
  // Below the small logo and the POST messages.
  if (console) console->SetCursorPosition(console, 0, PostArea().cursor_row);
  while (verdict == FallbackVerdict::KeepTrying) {
    if (console) {
      console->OutputString(console, EngineString(StringId::NoBootOption).c_str());
      InvalidateShadowScreen();
    }
    WaitForConsoleKey();
    RunPostKeyCheckHook();
    if (Engine().setup_request.Stands()) return true;
    verdict = RunBootFlowFallback();
    Engine().current_condition = BootFlowCondition::Normal;
  }
  return false;
}

// Returns, when nothing has booted, whether to enter setup.
bool TryToBoot() {
  LaunchBootNext();
  const std::vector<uint16_t> order = ActiveBootOrder();
  if (order.empty() ? ReportNoBootOption() : LaunchBootOrder(order)) return true;
  if (Engine().access_level != AccessLevel::User) return true;
  if (efi::LegacyBios* bios = LocateLegacyBios()) bios->LegacyBoot(bios, nullptr, 0, nullptr);
  return Engine().setup_request.Stands();
}

Status RunOutermostBootFlow() {
  FinishPost();
  if (!SettleCondition()) return Status::Unsupported;
  for (bool enter_setup = Engine().setup_request.Stands();; enter_setup = TryToBoot()) {
    RunSetupWhileWanted(enter_setup);
    CreateEngineSetupOnFirstBoot();
    Engine().post_status.Enter(PostStatus::Booting);
    DispatchHook(Hooks().default_boot);
    if (IsPlatformBoot()) return RunPlatformBoot();
  }
}

}  // namespace

Status EFIAPI RunBootFlow() {
  if (++Engine().boot_flow_nesting > 1) {
    const Status status = RunSetup();
    --Engine().boot_flow_nesting;
    return status;
  }
  const Status status = RunOutermostBootFlow();
  ResetBootFlowVariable();
  return status;
}

BootFlowCondition ReadBootFlowVariable() {
  return ReadVariableAs<BootFlowCondition>(kBootFlowName, kBootFlowGuid)
      .value_or(BootFlowCondition::Normal);
}

Status WriteBootFlowVariable(BootFlowCondition condition) {
  return WriteVariable(kBootFlowName, kBootFlowGuid, efi::kVariableBootServiceAccess,
                       BytesOf(condition));
}

Status ResetBootFlowVariable() {
  Engine().current_condition = BootFlowCondition::Normal;
  --Engine().boot_flow_nesting;
  return WriteBootFlowVariable(BootFlowCondition::Normal);
}
