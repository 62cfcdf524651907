// Shows a text box with scripts that the firmware's own font lacks.

#include "platform/base/protocols.h"
#include "platform/protocols/post_screen.h"
#include "platform/runtime/image_main.h"

Status ImageMain(efi::Handle) {
  uint8_t selection = 0;
  LocateProtocol<PostScreenProtocol>()->ShowPostMessageBox(
      u"パスワード", u"Größe Пароль BIOS ひらがな", MessageBoxType::YesNo, &selection);
  return Status::Success;
}
