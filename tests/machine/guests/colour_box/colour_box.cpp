// Shows a message box whose text is long enough to wrap and colours a few words of it.

#include "platform/base/protocols.h"
#include "platform/protocols/post_screen.h"
#include "platform/runtime/image_main.h"

Status ImageMain(efi::Handle) {
  uint8_t selection = 0;
  LocateProtocol<PostScreenProtocol>()->ShowPostMessageBox(
      u"Fan",
      u"The fan on the processor, \x1B[1;33;41mCPU_FAN1, stopped turning\x1B[1;37;44m a moment "
      u"ago. Check its cable.",
      MessageBoxType::YesNo, &selection);
  return Status::Success;
}
