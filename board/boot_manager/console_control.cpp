#include "board/boot_manager/console_control.h"

#include "board/boot_manager/keyboard.h"
#include "platform/base/protocols.h"
#include "platform/base/text.h"
#include "platform/protocols/console_control.h"

namespace {

using Mode = ConsoleControlProtocol::Mode;

struct Console {
  Mode mode = Mode::Text;
  std::optional<std::u16string> lock_password;
} console;

Status EFIAPI GetMode(ConsoleControlProtocol*, Mode* mode, bool* graphics_exists,
                      bool* input_locked) {
  if (!mode) return Status::InvalidParameter;
  *mode = console.mode;
  if (graphics_exists) *graphics_exists = true;
  if (input_locked) *input_locked = console.lock_password.has_value();
  return Status::Success;
}

Status EFIAPI SetMode(ConsoleControlProtocol*, Mode mode) {
  if (mode != Mode::Text && mode != Mode::Graphics) return Status::InvalidParameter;
  console.mode = mode;
  return Status::Success;
}

// One call locks the input; the next with the same password unlocks it.
Status EFIAPI LockStdIn(ConsoleControlProtocol*, const char16_t* password) {
  if (!password) return Status::InvalidParameter;
  if (!console.lock_password) {
    console.lock_password = password;
  } else if (*console.lock_password == password) {
    WipeAndFreeString(*console.lock_password);
    console.lock_password.reset();
  } else {
    return Status::AccessDenied;
  }
  LockKeyboard(console.lock_password.has_value());
  return Status::Success;
}

constexpr ConsoleControlProtocol kConsoleControl{GetMode, SetMode, LockStdIn};

}  // namespace

void InstallConsoleControl() {
  efi::Handle handle = nullptr;
  InstallProtocol(handle, kConsoleControl);
}
