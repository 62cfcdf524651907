// The board's way into an unmodified OVMF. As an option ROM it runs too early to be the boot
// manager, so it registers that as a Driver#### option, which OVMF starts before it boots anything.

#include "board/support/board_volumes.h"
#include "board/support/option_list.h"
#include "board/support/volumes.h"
#include "platform/base/protocols.h"
#include "platform/runtime/image_main.h"
#include "platform/uefi/firmware_volume.h"

extern const ByteView kBootManagerVolume;
extern const ByteView kBoardVolume;
extern const ByteView kSetupVolume;

namespace {

constexpr char16_t kOptionDescription[] = u"Board boot manager";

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
  static const BoardVolumesProtocol volumes{kBoardVolume, kSetupVolume};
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
