#include "engine/boot/boot_devices.h"

#include "platform/base/byte_reader.h"
#include "platform/base/pool.h"
#include "platform/base/protocols.h"
#include "platform/base/text.h"
#include "platform/uefi/file_system.h"
#include "platform/uefi/storage.h"
#include "platform/uefi/usb.h"

namespace {

using efi::NodeKind;
using Node = DevicePath::Node;

bool IsSamePartition(const Node& a, const Node& b) {
  constexpr size_t kNumber = 0;
  constexpr size_t kSignature = 20;
  constexpr size_t kSignatureType = 37;
  return a.kind == b.kind && a.Field<uint32_t>(kNumber) == b.Field<uint32_t>(kNumber) &&
         a.Field<Guid>(kSignature) == b.Field<Guid>(kSignature) &&
         a.Field<uint8_t>(kSignatureType) == b.Field<uint8_t>(kSignatureType);
}

// Empty when the device has none.
std::u16string ReadSerialNumber(efi::UsbIo* usb, const efi::UsbDeviceDescriptor& device) {
  uint16_t* languages = nullptr;
  uint16_t size = 0;
  char16_t* text = nullptr;
  if (device.serial_number_string == 0 ||
      IsError(usb->GetSupportedLanguages(usb, &languages, &size)) || size < sizeof(*languages) ||
      IsError(usb->GetStringDescriptor(usb, languages[0], device.serial_number_string, &text))) {
    return {};
  }
  const PoolPtr<char16_t> owner(text);
  return std::u16string(TextOrEmpty(text));
}

bool MatchesWwid(const Node& node, efi::UsbIo* usb, const efi::UsbDeviceDescriptor& device) {
  ByteReader in(node.data);
  in.Skip(sizeof(uint16_t));  // The interface number.
  return in.U16() == device.vendor_id && in.U16() == device.product_id && in.Ok() &&
         Ucs2FromBytes(in.Rest()) == ReadSerialNumber(usb, device);
}

bool MatchesClass(const Node& node, const efi::UsbDeviceDescriptor& device) {
  ByteReader in(node.data);
  // A field of all ones matches anything.
  const auto next_is = [&in]<typename T>(T actual) {
    const T wanted = in.Read<T>();
    return wanted == actual || wanted == static_cast<T>(-1);
  };
  return next_is(device.vendor_id) && next_is(device.product_id) && next_is(device.device_class) &&
         next_is(device.device_subclass) && next_is(device.device_protocol) && in.Ok();
}

bool HoldsLoader(efi::Handle volume) {
  if (!HasProtocol(volume, efi::SimpleFileSystem::kGuid)) return false;
  const auto path = BuildFileDevicePath(volume, kRemovableMediaLoader);
  efi::Handle image = nullptr;
  if (!path || IsError(LoadBootImage(*path, image))) return false;
  BootServices().UnloadImage(image);
  return true;
}

}  // namespace

std::optional<DevicePath> ExpandHardDrivePath(const DevicePath& path) {
  const auto wanted = path.Leading(NodeKind::HardDrive);
  if (!wanted) return std::nullopt;
  for (const efi::Handle handle : LocateHandles(efi::BlockIo::kGuid)) {
    const auto* disk = HandleProtocol<efi::BlockIo>(handle);
    auto full = DevicePath::OfHandle(handle);
    if (!disk || !disk->media->logical_partition || !full || full->Empty()) continue;
    if (IsSamePartition(full->Nodes().back(), *wanted)) return full->Append(path.After(1));
  }
  return std::nullopt;
}

efi::Handle FindRemovableUsbLoader(const DevicePath& path) {
  const auto by_class = path.Leading(NodeKind::UsbClass);
  const auto by_wwid = path.Leading(NodeKind::UsbWwid);
  if (!by_class && !by_wwid) return nullptr;
  for (const efi::Handle handle : LocateHandles(efi::UsbIo::kGuid)) {
    auto* usb = HandleProtocol<efi::UsbIo>(handle);
    efi::UsbDeviceDescriptor device{};
    if (!usb || IsError(usb->GetDeviceDescriptor(usb, &device))) continue;
    if (by_class ? !MatchesClass(*by_class, device) : !MatchesWwid(*by_wwid, usb, device)) continue;
    // The drive's partitions are among the users of its Disk I/O.
    for (const auto& user : ProtocolUsers(handle, efi::DiskIo::kGuid)) {
      if (HoldsLoader(user.controller_handle)) return user.controller_handle;
    }
  }
  return nullptr;
}

std::optional<DevicePath> BuildFileDevicePath(efi::Handle volume, std::u16string_view file) {
  auto path = DevicePath::OfHandle(volume);
  if (path) path->AppendFile(file);
  return path;
}

Status LoadBootImage(const DevicePath& path, efi::Handle& image) {
  image = nullptr;
  const Status status =
      BootServices().LoadImage(true, ImageHandle(), path.Raw(), nullptr, 0, &image);
  // An image that is not trusted may be loaded all the same, only to be refused at its start.
  if (status == Status::SecurityViolation && image) BootServices().UnloadImage(image);
  if (IsError(status)) image = nullptr;
  return status;
}
