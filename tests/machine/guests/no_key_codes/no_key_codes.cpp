// Takes the board's key-code protocol away again, so that only the plain console keyboard is left,
// as on a firmware that has none.

#include "platform/base/protocols.h"
#include "platform/protocols/key_code_input.h"
#include "platform/runtime/image_main.h"

Status ImageMain(efi::Handle) {
  const efi::SystemTable& system = SystemTable();
  Status status = Status::NotFound;
  for (const efi::Handle handle : {system.console_in_handle, system.console_out_handle}) {
    if (auto* key_codes = HandleProtocol<KeyCodeInputProtocol>(handle)) {
      status = UninstallProtocol(handle, *key_codes);
      if (IsError(status)) return status;
    }
  }
  return status;
}
