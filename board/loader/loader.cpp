// The board's way into an unmodified OVMF. As an option ROM it runs too early to be the boot
// manager, so it registers that as a Driver#### option, which OVMF starts before it boots anything.
// The ROM holds only this image and the boot manager's small volume: the firmware reads every byte
// of it at every boot, slowly, so the large volumes come from the machine's configuration device.

#include "board/support/board_settings.h"
#include "board/support/board_volumes.h"
#include "board/support/option_list.h"
#include "board/support/volumes.h"
#include "platform/base/debug.h"
#include "platform/base/protocols.h"
#include "platform/runtime/image_main.h"
#include "platform/uefi/firmware_volume.h"

extern const ByteView kBootManagerVolume;

namespace {

constexpr char16_t kOptionDescription[] = u"Board boot manager";
constexpr char kBoardVolumeFile[] = "board.fv";
constexpr char kSetupVolumeFile[] = "setup.fv";

std::optional<DevicePath> PathOfOnlyFile(efi::Handle handle) {
  auto* volume = HandleProtocol<efi::FirmwareVolume2>(handle);
  auto path = DevicePath::OfHandle(handle);
  if (!volume || !path) return std::nullopt;

  Bytes search(volume->key_size);
  uint8_t any_type = 0;
  Guid name;
  uint32_t attributes = 0;
  size_t size = 0;
  if (IsError(volume->GetNextFile(volume, search.data(), &any_type, &name, &attributes, &size))) {
    return std::nullopt;
  }
  return path->Append(efi::NodeKind::FirmwareFile, BytesOf(name));
}

}  // namespace

Status ImageMain(efi::Handle) {
  const auto board = KeepBoardFile(kBoardVolumeFile);
  const auto setup = KeepBoardFile(kSetupVolumeFile);
  if (!board || !setup) {
    DebugPrint("board: the machine was not given the board's volumes\n");
    return Status::NotFound;
  }
  static BoardVolumesProtocol volumes;  // This image stays, and with it the protocol.
  volumes = {*board, *setup};
  efi::Handle handle = nullptr;
  if (const Status status = InstallProtocol(handle, volumes); IsError(status)) return status;

  const auto path = PathOfOnlyFile(AddFirmwareVolume(kBootManagerVolume));
  if (!path) {
    UninstallProtocol(handle, volumes);
    return Status::LoadError;
  }

  // The boot manager removes its option, but the machine may have been reset before it could.
  const OptionList drivers = OptionList::Drivers();
  for (const auto& [number, option] : drivers.Entries()) {
    if (option.description == kOptionDescription) drivers.Remove(number);
  }
  // Failing would unload this image, and with it the volume that the firmware now uses.
  drivers.Append(kOptionDescription, *path);
  return Status::Success;
}
