#include "engine/post/post_keys.h"

#include <utility>

#include "engine/base/engine_state.h"
#include "engine/base/hooks.h"
#include "engine/base/key_map.h"
#include "engine/base/post_protocol.h"
#include "engine/boot/boot_options.h"
#include "engine/post/post_screen.h"
#include "engine/security/hdd_security.h"
#include "engine/strings/hii_strings.h"
#include "platform/base/events.h"
#include "platform/base/protocols.h"
#include "platform/protocols/key_code_input.h"
#include "platform/protocols/post_requests.h"
#include "platform/protocols/setup_key_status.h"

namespace {

constexpr uint64_t kPollInterval = Milliseconds(500);

bool HasChoiceBeenMade() {
  return Engine().setup_request.Stands() || Engine().current_condition != BootFlowCondition::Normal;
}

bool MatchKeyOption(const KeyRecord& key) {
  for (const KeyOptionRecord& option : LoadOptions().keys) {
    if (key.scan_code == option.scan_code && key.character == option.character &&
        MatchShiftState(key.shift_state, option.shift_state)) {
      Engine().hot_key_option = option.boot_option;
      return true;
    }
  }
  return false;
}

bool MatchRegisteredKeyHandler(const KeyRecord& key) {
  for (auto* handler : Hooks().key_handlers) {
    if (const BootFlowCallback callback = handler(key)) {
      Engine().key_handler_callback = callback;
      return true;
    }
  }
  return false;
}

void RequestBootMenu() {
  if (!std::exchange(Engine().boot_menu_announced, true)) {
    PostScreen().PrintPostMessage(EngineString(StringId::EnteringBootMenu).c_str());
  }
  Engine().current_condition = BootFlowCondition::BootPopup;
}

void ReplaceLogoByText() {
  Engine().quiet_boot_active = 0;
  EraseLogo();
  DispatchHook(Hooks().leave_quiet_boot);
  ShowPostTextScreen();
}

void HandlePostKey(const KeyRecord& key) {
  EngineState& engine = Engine();
  const bool plain = MatchShiftState(key.shift_state, 0);
  const bool setup_key =
      key.scan_code == efi::kScanDelete || key.scan_code == efi::kScanF2 || key.character == u'.';
  if (plain && setup_key) {
    engine.setup_request.Ask(SetupAsker::SetupKey);
  } else if (plain && key.scan_code == efi::kScanF8) {
    RequestBootMenu();
  } else if (MatchKeyOption(key)) {
    engine.current_condition = BootFlowCondition::HotKeyOption;
  } else if (MatchRegisteredKeyHandler(key)) {
    engine.current_condition = BootFlowCondition::KeyHandler;
  } else if (key.character == u'\t' && key.scan_code == efi::kScanNone &&
             engine.quiet_boot_active) {
    ReplaceLogoByText();
  }
}

Status EFIAPI PollSetupRequest(bool* setup_requested, uint32_t* condition) {
  if (!setup_requested || !condition) return Status::InvalidParameter;
  RunPostKeyCheckHook();
  *setup_requested = Engine().setup_request.Stands();
  *condition = static_cast<uint32_t>(Engine().current_condition);
  return HasChoiceBeenMade() ? Status::Success : Status::NotReady;
}

Status EFIAPI StopPostKeyPolling() {
  CloseEventAndClear(Engine().post_key_poll_timer);
  return Status::Success;
}

void EFIAPI FreezeDrives() {
  FreezeHddSecurity();
}

constexpr SetupKeyStatusProtocol kSetupKeyStatus{PollSetupRequest, StopPostKeyPolling,
                                                 FreezeDrives};

}  // namespace

// Without the platform's key protocol the plain console serves: a key left waiting there would
// wake every wait for a key at once, and the setup keys could never be read.
std::optional<KeyRecord> ReadConsoleKey() {
  efi::SimpleTextInput* console = SystemTable().console_in;
  if (!console) return std::nullopt;
  auto* input = HandleProtocol<KeyCodeInputProtocol>(SystemTable().console_in_handle);
  if (!input) {
    efi::InputKey plain;
    if (IsError(console->ReadKeyStroke(console, &plain))) return std::nullopt;
    return KeyRecord{plain.scan_code, plain.character};
  }
  KeyRecord key;
  if (IsError(input->ReadKey(input, &key))) return std::nullopt;
  const bool only_state = (key.toggle_state & efi::kKeyStateExposed) && key.character == 0 &&
                          key.scan_code == efi::kScanNone;
  return only_state ? std::nullopt : std::optional(key);
}

void DropTypedAheadKeys() {
  for (size_t dropped = 0; dropped < kMaxTypedAheadKeys && ReadConsoleKey();) ++dropped;
}

void ResetConsoleInput() {
  if (auto* input = SystemTable().console_in) input->Reset(input, false);
}

void WaitForConsoleKey() {
  constexpr size_t kPauseMicroseconds = 10'000;
  auto* input = SystemTable().console_in;
  size_t index = 0;
  if (!input || IsError(BootServices().WaitForEvent(1, &input->wait_for_key, &index))) {
    BootServices().Stall(kPauseMicroseconds);
  }
}

void RunPostKeyCheckHook() {
  DispatchHook(Hooks().post_key_check, CheckPostKeys);
}

void CheckPostKeys() {
  if (HasChoiceBeenMade()) return;
  const auto key = ReadConsoleKey();
  if (!key) return;
  DropTypedAheadKeys();
  HandlePostKey(*key);
}

void CallPostKeyPlatformProtocol() {
  if (auto* platform = LocateProtocol<PostKeyProtocol>()) platform->CheckKeys(platform, 0);
}

void EFIAPI OnPostKeyTimer(efi::Event, void*) {
  RunPostKeyCheckHook();
}

void StartPostKeyPolling() {
  efi::Event& timer = Engine().post_key_poll_timer;
  if (timer) return;
  CreateTimer(timer, OnPostKeyTimer, nullptr, efi::TimerDelay::Periodic, kPollInterval);
  if (timer) BootServices().SignalEvent(timer);
}

void CancelBootKeyTimer() {
  CloseEventAndClear(Engine().boot_key_timer);
}

void InstallSetupKeyStatusProtocol() {
  InstallProtocol(Engine().key_status_handle, kSetupKeyStatus);
}

void UninstallSetupKeyStatusProtocol() {
  if (const efi::Handle handle = std::exchange(Engine().key_status_handle, nullptr)) {
    UninstallProtocol(handle, kSetupKeyStatus);
  }
}

void Halt() {
  while (true) {
    WaitForConsoleKey();
    efi::InputKey ignored;
    if (auto* input = SystemTable().console_in) input->ReadKeyStroke(input, &ignored);
  }
}
