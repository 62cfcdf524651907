#include "board/boot_manager/display.h"

#include "platform/base/pool.h"
#include "platform/base/protocols.h"
#include "platform/base/scope.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/graphics_output.h"

namespace {

constexpr uint32_t kWidth = 1024;
constexpr uint32_t kHeight = 768;
constexpr size_t kColumns = 100;
constexpr size_t kRows = 31;
constexpr size_t kLightGreyOnBlack = 0x07;

void SelectResolution(efi::GraphicsOutput& display) {
  for (uint32_t mode = 0; mode < display.mode->max_mode; ++mode) {
    size_t size = 0;
    efi::GraphicsModeInfo* buffer = nullptr;
    if (IsError(display.QueryMode(&display, mode, &size, &buffer))) continue;
    const PoolPtr<efi::GraphicsModeInfo> info(buffer);
    if (info->horizontal_resolution == kWidth && info->vertical_resolution == kHeight) {
      display.SetMode(&display, mode);
      return;
    }
  }
}

decltype(efi::GraphicsOutput::QueryMode) query_any_mode = nullptr;

Status EFIAPI QueryCurrentModeOnly(efi::GraphicsOutput* self, uint32_t mode, size_t* size,
                                   efi::GraphicsModeInfo** info) {
  if (mode != self->mode->mode) return Status::Unsupported;
  return query_any_mode(self, mode, size, info);
}

Status EFIAPI ResetKeepingMode(efi::SimpleTextOutput* self, bool) {
  self->SetAttribute(self, kLightGreyOnBlack);
  return self->ClearScreen(self);
}

}  // namespace

void ConnectDisplay() {
  for (const efi::Handle handle : LocateHandles(efi::GraphicsOutput::kGuid)) {
    if (!HasProtocol(handle, efi::DevicePathNode::kGuid)) continue;
    efi::GraphicsOutput& display = *HandleProtocol<efi::GraphicsOutput>(handle);
    SelectResolution(display);
    // OVMF's console picks a resolution of its own when it starts, and returns to it with every
    // text mode. It settles for the current one only when it finds no other.
    query_any_mode = display.QueryMode;
    const ScopedValue hide_modes(display.QueryMode, QueryCurrentModeOnly);
    BootServices().ConnectController(handle, nullptr, nullptr, true);
  }
}

void SetUpTextOutput() {
  efi::SimpleTextOutput& output = *SystemTable().console_out;
  for (int32_t mode = 0; mode < output.mode->max_mode; ++mode) {
    size_t columns = 0;
    size_t rows = 0;
    if (IsError(output.QueryMode(&output, mode, &columns, &rows))) continue;
    if (columns != kColumns || rows != kRows) continue;
    // The error console shares the serial terminal and has left it in another mode, and a request
    // for the current mode is not passed on to the devices.
    output.SetMode(&output, 0);
    output.SetMode(&output, mode);
    break;
  }
  output.Reset = ResetKeepingMode;
}
