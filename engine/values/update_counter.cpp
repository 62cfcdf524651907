#include "engine/values/update_counter.h"

#include "platform/base/debug.h"
#include "platform/base/variables.h"

void CountSetupUpdates() {
  constexpr char16_t kName[] = u"SetUpdateCountVar";
  constexpr Guid kGuid = "81C76078-BFDE-4368-9790-570914C01A65"_guid;
  const uint32_t count = ReadVariableAs<uint32_t>(kName, kGuid).value_or(0) + 1;
  const Status status = WriteVariable(kName, kGuid, efi::kVariableNvBsRt, BytesOf(count));
  if (IsError(status)) DebugPrint("Cannot save \"%s\": %r\n", kName, status);
}
