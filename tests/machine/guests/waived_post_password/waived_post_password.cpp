// A platform module that waives the password prompt of the POST screen, so that a password is first
// asked for when setup is entered, and the user password opens a user-level session there.

#include "platform/base/protocols.h"
#include "platform/protocols/post_requests.h"
#include "platform/runtime/image_main.h"

Status ImageMain(efi::Handle) {
  static const PasswordRequestProtocol request{.skip_prompt = 1};
  efi::Handle handle = nullptr;
  return InstallProtocol(handle, request);
}
