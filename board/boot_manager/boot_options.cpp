#include "board/boot_manager/boot_options.h"

#include <algorithm>

#include "board/support/option_list.h"
#include "platform/base/file.h"
#include "platform/base/format.h"
#include "platform/base/protocols.h"
#include "platform/base/variables.h"
#include "platform/uefi/loaded_image.h"

namespace {

constexpr Guid kOvmfMenuFile = "462CAA21-7614-4503-836E-8AB6F4662331"_guid;
constexpr size_t kKeyOptionNumberOffset = 8;
constexpr char16_t kDefaultLoader[] = u"\\EFI\\BOOT\\BOOTX64.EFI";

bool IsOvmfMenu(const LoadOption& option) {
  const auto file = option.path.Find(efi::NodeKind::FirmwareFile);
  return file && LoadAt<Guid>(file->data, 0) == kOvmfMenuFile;
}

void RemoveHotKeys(uint16_t boot_number) {
  for (const uint16_t number : OptionNumbers(u"Key")) {
    const std::u16string name = Format(u"Key%04X", number);
    const auto key = ReadVariableCopy(name, efi::kGlobalVariableGuid);
    if (key && LoadAt<uint16_t>(*key, kKeyOptionNumberOffset) == boot_number) {
      DeleteVariable(name, efi::kGlobalVariableGuid);
    }
  }
}

std::vector<DevicePath> BootablePartitions() {
  std::vector<DevicePath> partitions;
  for (const efi::Handle handle : LocateHandles(efi::SimpleFileSystem::kGuid)) {
    const auto root = VolumeFile::OpenRoot(handle);
    const auto path = DevicePath::OfHandle(handle);
    if (root && path && root->Open(kDefaultLoader)) partitions.push_back(*path);
  }
  return partitions;
}

std::u16string_view DescribePartition(const DevicePath& partition) {
  return partition.Find(efi::NodeKind::Usb) ? u"UEFI: USB drive" : u"UEFI OS";
}

bool WasMadeForPartition(const LoadOption& option) {
  return !option.path.Find(efi::NodeKind::FilePath) &&
         option.description == DescribePartition(option.path);
}

}  // namespace

void RemoveOwnDriverOption() {
  const auto own_path = DevicePath::FromFirmware(
      HandleProtocol<efi::DevicePathNode>(ImageHandle(), efi::kLoadedImageDevicePathGuid));
  const OptionList drivers = OptionList::Drivers();
  for (const auto& [number, option] : drivers.Entries()) {
    if (option.path == own_path) drivers.Remove(number);
  }
}

void UpdateBootOptions() {
  const OptionList options = OptionList::Boot();
  std::vector<DevicePath> unlisted = BootablePartitions();
  for (const auto& [number, option] : options.Entries()) {
    const bool is_present = std::erase(unlisted, option.path) != 0;
    if (IsOvmfMenu(option) || (WasMadeForPartition(option) && !is_present)) {
      options.Remove(number);
      RemoveHotKeys(number);
    }
  }
  for (const DevicePath& partition : unlisted) {
    options.Append(DescribePartition(partition), partition);
  }
}
