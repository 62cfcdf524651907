// Loading and starting images. The test says what loads and what it does when started.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "platform/base/device_path.h"
#include "platform/uefi/loaded_image.h"

class FakeImages {
 public:
  struct Image {
    DevicePath path;
    Bytes source;  // Empty unless it was loaded from memory.
    efi::Handle handle = nullptr;
    efi::LoadedImage info{};
    DevicePath file_path;
  };

  static void Serve(efi::BootServices& table);

  // Makes the handle of a loaded image.
  efi::Handle AddLoaded(const DevicePath& path, ByteView source);
  size_t LoadedCount() const { return images_.size(); }

  // Without it nothing is found. A security violation leaves the image loaded, but it never starts.
  std::function<Status(const DevicePath& path, ByteView source)> on_load;
  std::function<Status(const Image& image)> on_start;
  std::vector<DevicePath> started;

 private:
  Status LoadImage(bool boot_policy, efi::Handle parent, const efi::DevicePathNode* path,
                   const void* source, size_t size, efi::Handle* handle);
  Status StartImage(efi::Handle handle, size_t* exit_data_size, char16_t** exit_data);
  Status UnloadImage(efi::Handle handle);

  std::map<efi::Handle, Image> images_;
  std::vector<efi::Handle> refused_;
};
