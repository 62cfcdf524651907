#include "platform/runtime/image_main.h"

#include "driver/build_settings.h"

Status ImageMain(efi::Handle) {
  return EngineEntry(BuildSettings());
}
