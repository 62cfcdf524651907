// What the reference board has where a product has its shell: it counts the file systems, and
// returns on a key.

#include "platform/base/debug.h"
#include "platform/base/firmware.h"
#include "platform/base/format.h"
#include "platform/base/protocols.h"
#include "platform/runtime/image_main.h"
#include "platform/uefi/file_system.h"

Status ImageMain(efi::Handle) {
  auto* output = SystemTable().console_out;
  auto* input = SystemTable().console_in;
  const std::u16string text =
      Format(u"Reference board shell\r\n\r\nFile systems: %d\r\n\r\nPress a key to return.\r\n",
             LocateHandles(efi::SimpleFileSystem::kGuid).size());
  output->ClearScreen(output);
  output->OutputString(output, text.c_str());
  DebugPrint("shell: started\n");

  size_t index = 0;
  efi::InputKey key{};
  BootServices().WaitForEvent(1, &input->wait_for_key, &index);
  return input->ReadKeyStroke(input, &key);
}
