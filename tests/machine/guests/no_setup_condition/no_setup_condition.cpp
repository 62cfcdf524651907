// A platform module that tells the boot flow not to wait, and not to enter setup by itself.

#include "platform/base/variables.h"
#include "platform/protocols/engine_variables.h"
#include "platform/runtime/image_main.h"

Status ImageMain(efi::Handle) {
  constexpr uint32_t kNoSetup = 5;
  return WriteVariable(kBootFlowName, kBootFlowGuid, efi::kVariableBootServiceAccess,
                       BytesOf(kNoSetup));
}
