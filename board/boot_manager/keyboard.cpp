#include "board/boot_manager/keyboard.h"

#include <utility>

#include "board/boot_manager/log.h"
#include "board/support/key_injection.h"
#include "platform/base/events.h"
#include "platform/base/protocols.h"
#include "platform/base/text.h"
#include "platform/protocols/key_code_input.h"

namespace {

constexpr size_t kMaxWaitingKeys = 32;
constexpr size_t kMaxDiscardedKeys = 256;

// Every way of reading a key is led through TakeKey.
struct Keyboard {
  efi::SimpleTextInputEx* device = nullptr;
  decltype(efi::SimpleTextInputEx::ReadKeyStrokeEx) read_device = nullptr;
  KeyCodeInputProtocol key_codes{};
  std::vector<efi::KeyData> waiting;  // Injected, or read ahead for a key event.
  bool locked = false;
  bool pause = false;  // The next key code is reported as not there yet.
} keyboard;

bool IsKeystroke(const efi::KeyData& data) {
  return data.key.scan_code != efi::kScanNone || data.key.character != 0;
}

Status TakeKey(efi::KeyData& data) {
  const RaisedTpl exclusive(efi::Tpl::Notify);
  if (!keyboard.waiting.empty()) {
    data = keyboard.waiting.front();
    keyboard.waiting.erase(keyboard.waiting.begin());
    return Status::Success;
  }
  const Status status = keyboard.read_device(keyboard.device, &data);
  if (!IsError(status) && IsKeystroke(data)) Trace("key read");
  return status;
}

void DiscardKeys() {
  efi::KeyData data;
  for (size_t count = 0; count < kMaxDiscardedKeys; ++count) {
    if (IsError(TakeKey(data))) return;
  }
}

Status EFIAPI ReadKeyStrokeEx(efi::SimpleTextInputEx*, efi::KeyData* data) {
  if (!data) return Status::InvalidParameter;
  if (!keyboard.locked) return TakeKey(*data);
  DiscardKeys();
  return Status::NotReady;
}

// This older interface reports Ctrl with a letter as a control character.
efi::InputKey WithoutState(efi::KeyData data) {
  constexpr char16_t kControlCharacterMask = 0x1F;
  if ((data.shift_state & efi::kAnyControl) && IsAsciiLetter(data.key.character)) {
    data.key.character &= kControlCharacterMask;
  }
  return data.key;
}

Status EFIAPI ReadKeyStroke(efi::SimpleTextInput*, efi::InputKey* key) {
  if (!key) return Status::InvalidParameter;
  efi::KeyData data;
  do {
    const Status status = ReadKeyStrokeEx(keyboard.device, &data);
    if (IsError(status)) return status;
  } while (!IsKeystroke(data));
  *key = WithoutState(data);
  return Status::Success;
}

Status EFIAPI ReadKeyCode(KeyCodeInputProtocol*, KeyRecord* key) {
  if (!key) return Status::InvalidParameter;
  if (std::exchange(keyboard.pause, false)) return Status::NotReady;
  efi::KeyData data;
  const Status status = ReadKeyStrokeEx(keyboard.device, &data);
  if (IsError(status)) return status;
  *key = ToKeyRecord(data);
  // Setup drops the keys that wait behind the one it reads. A test types the next key as soon as it
  // sees the trace, which may be before setup has looked.
  keyboard.pause = IsTracing();
  return status;
}

// Resetting the devices themselves would lose a key that is on its way.
template <typename Protocol>
Status EFIAPI Reset(Protocol*, bool) {
  DiscardKeys();
  return Status::Success;
}

void EFIAPI SignalWhenKeyWaits(efi::Event event, void*) {
  efi::KeyData data;
  if (IsError(ReadKeyStrokeEx(keyboard.device, &data)) || !IsKeystroke(data)) return;
  keyboard.waiting.insert(keyboard.waiting.begin(), data);
  BootServices().SignalEvent(event);
}

efi::Event CreateKeyEvent() {
  efi::Event event = nullptr;
  BootServices().CreateEvent(efi::kEventNotifyWait, efi::Tpl::Notify, SignalWhenKeyWaits, nullptr,
                             &event);
  return event;
}

Status EFIAPI InjectKey(const efi::KeyData* key) {
  if (!key) return Status::InvalidParameter;
  const RaisedTpl exclusive(efi::Tpl::Notify);
  if (keyboard.waiting.size() >= kMaxWaitingKeys) return Status::OutOfResources;
  keyboard.waiting.push_back(*key);
  return Status::Success;
}

constexpr KeyInjectionProtocol kKeyInjection{InjectKey};

}  // namespace

void SetUpKeyboard() {
  efi::SystemTable& system = SystemTable();
  keyboard.device = HandleProtocol<efi::SimpleTextInputEx>(system.console_in_handle);
  if (!keyboard.device) return;
  keyboard.read_device = keyboard.device->ReadKeyStrokeEx;

  keyboard.device->Reset = Reset;
  keyboard.device->ReadKeyStrokeEx = ReadKeyStrokeEx;
  keyboard.device->wait_for_key = CreateKeyEvent();
  *system.console_in = {Reset, ReadKeyStroke, CreateKeyEvent()};
  keyboard.key_codes = {Reset, ReadKeyCode, CreateKeyEvent()};

  InstallProtocol(system.console_in_handle, keyboard.key_codes);
  InstallProtocol(system.console_in_handle, kKeyInjection);
  InstallProtocol(system.console_out_handle, keyboard.key_codes);
  InstallProtocol(system.console_out_handle, *system.console_in);
  InstallProtocol(system.console_out_handle, *keyboard.device);
}

void LockKeyboard(bool locked) {
  if (keyboard.device) DiscardKeys();
  keyboard.locked = locked;
}
