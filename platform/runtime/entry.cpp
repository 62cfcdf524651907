#include <span>

#include "platform/base/firmware.h"
#include "platform/runtime/image_main.h"

using Constructor = void (*)();

// Defined by the linker.
extern "C" const Constructor __init_array_start[];
extern "C" const Constructor __init_array_end[];

extern "C" Status EFIAPI EfiMain(efi::Handle image, efi::SystemTable* system_table) {
  AttachFirmware(image, system_table);
  for (const Constructor construct : std::span(__init_array_start, __init_array_end)) construct();
  return ImageMain(image);
}
