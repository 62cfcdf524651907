#include "board/support/volumes.h"

#include "platform/base/debug.h"
#include "platform/base/firmware.h"
#include "platform/uefi/dxe_services.h"

namespace {

efi::DxeServices& DxeServices() {
  return *static_cast<efi::DxeServices*>(FindConfigurationTable(efi::DxeServices::kGuid));
}

}  // namespace

efi::Handle AddFirmwareVolume(ByteView volume) {
  efi::Handle handle = nullptr;
  const Status status = DxeServices().ProcessFirmwareVolume(volume.data(), volume.size(), &handle);
  if (!IsError(status)) return handle;
  DebugPrint("board: a firmware volume was refused: %r\n", status);
  return nullptr;
}

void DispatchDrivers() {
  DxeServices().Dispatch();
}
