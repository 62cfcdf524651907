// Leaves the display one mode only: that of the board settings screen-width and screen-height.
#include <utility>

#include "board/support/board_settings.h"
#include "platform/base/pool.h"
#include "platform/base/protocols.h"
#include "platform/runtime/image_main.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/graphics_output.h"

namespace {

struct Display {
  decltype(efi::GraphicsOutput::QueryMode) query_mode = nullptr;
  decltype(efi::GraphicsOutput::SetMode) set_mode = nullptr;
  uint32_t mode = 0;
} real;

Status EFIAPI QueryMode(efi::GraphicsOutput* self, uint32_t mode, size_t* size,
                        efi::GraphicsModeInfo** info) {
  return mode == 0 ? real.query_mode(self, real.mode, size, info) : Status::InvalidParameter;
}

Status EFIAPI SetMode(efi::GraphicsOutput* self, uint32_t mode) {
  if (mode != 0) return Status::Unsupported;
  self->mode->max_mode = real.mode + 1;
  const Status status = real.set_mode(self, real.mode);
  self->mode->max_mode = 1;
  self->mode->mode = 0;
  return status;
}

bool IsWanted(efi::GraphicsOutput& display, uint32_t mode) {
  size_t size = 0;
  efi::GraphicsModeInfo* buffer = nullptr;
  if (IsError(display.QueryMode(&display, mode, &size, &buffer))) return false;
  const PoolPtr<efi::GraphicsModeInfo> info(buffer);
  return info->horizontal_resolution == BoardSettingNumber("screen-width") &&
         info->vertical_resolution == BoardSettingNumber("screen-height");
}

Status KeepWantedMode(efi::GraphicsOutput& display) {
  for (real.mode = 0; real.mode < display.mode->max_mode; ++real.mode) {
    if (!IsWanted(display, real.mode)) continue;
    real.query_mode = std::exchange(display.QueryMode, QueryMode);
    real.set_mode = std::exchange(display.SetMode, SetMode);
    return SetMode(&display, 0);
  }
  return Status::Unsupported;
}

}  // namespace

Status ImageMain(efi::Handle) {
  for (const efi::Handle handle : LocateHandles(efi::GraphicsOutput::kGuid)) {
    if (HasProtocol(handle, efi::DevicePathNode::kGuid))
      return KeepWantedMode(*HandleProtocol<efi::GraphicsOutput>(handle));
  }
  return Status::NotFound;
}
