// The board's driver for the pictures of graphical setup.
#include "board/images/image_set.h"
#include "platform/base/protocols.h"
#include "platform/runtime/image_main.h"

extern const ByteView kImageSet;

Status ImageMain(efi::Handle image) {
  return InstallProtocol(image, ServeImageSet(kImageSet));
}
