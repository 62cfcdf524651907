#include "tests/fakes/fake_images.h"

#include <algorithm>

#include "platform/base/protocols.h"
#include "tests/fakes/fake_firmware.h"
#include "tests/fakes/thunk.h"

namespace {

FakeImages& Self() {
  return Firmware().images;
}

}  // namespace

void FakeImages::Serve(efi::BootServices& table) {
  table.LoadImage = kThunk<Self, &FakeImages::LoadImage>;
  table.StartImage = kThunk<Self, &FakeImages::StartImage>;
  table.UnloadImage = kThunk<Self, &FakeImages::UnloadImage>;
}

efi::Handle FakeImages::AddLoaded(const DevicePath& path, ByteView source) {
  // The record needs its final address before it is installed, so the handle is made first.
  const efi::Handle handle = Firmware().handles.Add(efi::kLoadedImageDevicePathGuid, nullptr);
  Image& image = images_[handle] = {path, ToVector(source), handle, {}, path};
  if (auto device = LocateDevice(efi::DevicePathNode::kGuid, path)) {
    image.info.device_handle = device->handle;
    image.file_path = device->remaining;
  }
  image.info.system_table = &SystemTable();
  image.info.file_path = image.file_path.Raw();
  image.info.image_code_type = efi::MemoryType::LoaderCode;
  BootServices().ReinstallProtocolInterface(handle, &efi::kLoadedImageDevicePathGuid, nullptr,
                                            const_cast<efi::DevicePathNode*>(image.path.Raw()));
  return Firmware().handles.Add(image.info, handle);
}

Status FakeImages::LoadImage(bool, efi::Handle, const efi::DevicePathNode* raw_path,
                             const void* source, size_t size, efi::Handle* handle) {
  const DevicePath path = DevicePath::FromFirmware(raw_path).value_or(DevicePath());
  const ByteView bytes(static_cast<const uint8_t*>(source), source ? size : 0);
  const Status status = on_load ? on_load(path, bytes) : Status::NotFound;
  if (IsError(status) && status != Status::SecurityViolation) return status;
  *handle = AddLoaded(path, bytes);
  if (IsError(status)) refused_.push_back(*handle);
  return status;
}

Status FakeImages::StartImage(efi::Handle handle, size_t* exit_data_size, char16_t** exit_data) {
  if (!images_.contains(handle)) return Status::InvalidParameter;
  if (std::ranges::count(refused_, handle) != 0) return Status::SecurityViolation;
  if (exit_data_size) *exit_data_size = 0;
  if (exit_data) *exit_data = nullptr;
  started.push_back(images_[handle].path);
  return on_start ? on_start(images_[handle]) : Status::Success;
}

Status FakeImages::UnloadImage(efi::Handle handle) {
  if (!images_.contains(handle)) return Status::InvalidParameter;
  UninstallProtocol(handle, images_[handle].info);
  UninstallProtocol(handle, efi::kLoadedImageDevicePathGuid, images_[handle].path.Raw());
  images_.erase(handle);
  return Status::Success;
}
