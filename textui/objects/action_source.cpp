#include "textui/objects/action_source.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/base/text_application.h"
#include "engine/post/post_keys.h"
#include "engine/post/text_screen.h"
#include "platform/base/events.h"
#include "platform/base/protocols.h"
#include "platform/base/scope.h"
#include "platform/protocols/key_code_input.h"

namespace {

constexpr uint64_t kTickMs = 100;
constexpr uint64_t kKeyWaitMs = 50;
constexpr uint64_t kKeyPollMs = 5;

enum class KeyPosition : uint32_t { CapsLock = 0x1F, NumLock = 0x55, ScrollLock = 0x67 };

Status ReadWholeKey(KeyRecord& key) {
  const std::optional<KeyRecord> read = ReadConsoleKey();
  if (read) key = *read;
  return read ? Status::Success : Status::NotReady;
}

// For callers above TPL_APPLICATION, where the firmware refuses to wait.
Status PollForKey(KeyRecord& key) {
  for (uint64_t waited = 0; waited < kKeyWaitMs; waited += kKeyPollMs) {
    if (!IsError(ReadWholeKey(key))) return Status::Success;
    BootServices().Stall(kKeyPollMs * 1000);
  }
  return Status::NotReady;
}

Status WaitForKey(efi::Event key_arrived, KeyRecord& key) {
  efi::Event timeout = nullptr;
  const Status status =
      CreateTimer(timeout, nullptr, nullptr, efi::TimerDelay::Relative, Milliseconds(kKeyWaitMs));
  if (IsError(status)) return status;
  const OnScopeExit close([&] { CloseEventAndClear(timeout); });

  std::array events{key_arrived, timeout};
  size_t signalled = 0;
  if (IsError(BootServices().WaitForEvent(events.size(), events.data(), &signalled))) {
    return PollForKey(key);
  }
  return signalled == 0 ? ReadWholeKey(key) : Status::NotReady;
}

}  // namespace

ActionSource::ActionSource() {
  CreateTimer(timer_, CountActionTick, this, efi::TimerDelay::Periodic, Milliseconds(kTickMs));
}

ActionSource::~ActionSource() {
  CloseEventAndClear(timer_);
}

void EFIAPI ActionSource::CountActionTick(efi::Event, void* source) {
  ++static_cast<ActionSource*>(source)->pending_ticks_;
}

bool ActionSource::GetAction() {
  if (!std::holds_alternative<std::monostate>(action_)) return true;

  if (const uint32_t count = __atomic_exchange_n(&pending_ticks_, 0, __ATOMIC_RELAXED)) {
    action_ = TimerTicks{count};
    return true;
  }

  KeyRecord key{};
  if (IsError(ReadKeyWithTimeout(key))) return false;
  action_ = key;
  return true;
}

ControlAction ActionSource::MappedAction() const {
  if (key()) return RunKeyToActionHook(*key());
  if (pointer()) return RunMouseToActionHook(pointer());
  return ControlAction::None;
}

Status ReadKeyWithTimeout(KeyRecord& key) {
  // Without the platform's key protocol the plain console's keys are read, so wait on those.
  efi::SimpleTextInput* console = SystemTable().console_in;
  if (!console) return Status::Unsupported;
  auto* input = HandleProtocol<KeyCodeInputProtocol>(SystemTable().console_in_handle);
  const Status status = WaitForKey(input ? input->wait_for_key : console->wait_for_key, key);
  if (IsError(status)) return status;

  DropTypedAheadKeys();
  return status;
}

bool IsLockOrEmptyKey(const KeyRecord& key) {
  const KeyPosition position{key.key_position};
  return position == KeyPosition::CapsLock || position == KeyPosition::NumLock ||
         position == KeyPosition::ScrollLock ||
         (key.scan_code == efi::kScanNone && key.character == 0);
}

bool MatchesHotKey(const KeyRecord& key, const HotKeyRecord& hot_key) {
  return key.scan_code == hot_key.scan_code && key.character == hot_key.character &&
         MatchShiftState(key.shift_state, hot_key.shift_state);
}

ActionSource*& CurrentActionSource() {
  static ActionSource* source = nullptr;
  return source;
}

ScopedActionSource::ScopedActionSource() : previous_(CurrentActionSource()) {
  if (RunningTextApplication() && previous_) return;
  CurrentActionSource() = &own_.emplace();
}

ScopedActionSource::~ScopedActionSource() {
  // The key that ended this loop is spent, and must not reach whoever shares the source.
  CurrentActionSource()->ClearAction();
  CurrentActionSource() = previous_;
}

bool DrawAndGetAction(ActionSource& source, const std::function<void()>& draw) {
  source.ClearAction();
  {
    // Timers draw too (the information box closes from one) and must not see half a picture.
    const RaisedTpl guard(std::max(CurrentTpl(), efi::Tpl::Callback));
    draw();
    FlushScreen();
  }
  return source.GetAction();
}
