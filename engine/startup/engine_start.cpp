#include "engine/startup/engine_start.h"

#include "engine/boot/boot_flow.h"
#include "engine/post/post_messages.h"
#include "platform/base/variables.h"

namespace {

// The operating system asks for setup at the next start by a bit of OsIndications, which setup
// clears once it has taken the request; it says that it may ask in OsIndicationsSupported.
void ApplyOsIndications() {
  constexpr uint64_t kBootToFirmwareUi = 1;
  constexpr char16_t kName[] = u"OsIndications";
  const Guid& global = efi::kGlobalVariableGuid;
  if (IsError(WriteVariable(u"OsIndicationsSupported", global, efi::kVariableBsRt,
                            BytesOf(kBootToFirmwareUi)))) {
    return;
  }
  uint32_t attributes = 0;
  auto indications = ReadVariableCopy(kName, global, &attributes);
  if (!indications) {
    WriteVariable(kName, global, efi::kVariableNvBsRt, BytesOf(uint64_t{0}));
  } else if (LoadUnsigned(*indications) & kBootToFirmwareUi) {
    WriteBootFlowVariable(BootFlowCondition::FirmwareUi);
    indications->front() &= ~kBootToFirmwareUi;
    WriteVariable(kName, global, attributes, *indications);
  }
}

}  // namespace

void OnEngineStart() {
  PostArea() = {.bottom = kFallbackTextSize.rows, .right = kFallbackTextSize.columns};
  ApplyOsIndications();
}
