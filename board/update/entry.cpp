#include "board/update/flash_driver.h"
#include "platform/runtime/image_main.h"

Status ImageMain(efi::Handle) {
  return InstallFlashDriver();
}
