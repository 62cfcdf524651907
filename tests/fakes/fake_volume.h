// A drive with a FAT-like file system in memory: backslashes separate, letter case is ignored.
#pragma once

#include <string>
#include <vector>

#include "platform/base/device_path.h"
#include "platform/uefi/file_system.h"
#include "platform/uefi/storage.h"

// Device paths of a partition on a USB port and of one on a SATA port.
DevicePath UsbDrivePath(uint8_t port = 0);
DevicePath SataDrivePath(uint16_t port = 0);

class FakeVolume : public efi::SimpleFileSystem {
 public:
  // Installs the path, the file system and Block I/O on a new handle.
  explicit FakeVolume(const DevicePath& path = UsbDrivePath(), bool with_block_io = true);
  FakeVolume(const FakeVolume&) = delete;
  FakeVolume& operator=(const FakeVolume&) = delete;

  // The drive is pulled: its file system goes away.
  void Eject();

  // Paths start at the root. The directories on the way are made.
  void AddFile(std::u16string_view path, ByteView contents);
  void AddDirectory(std::u16string_view path);
  // Null when there is no such file.
  const Bytes* Contents(std::u16string_view path) const;
  std::vector<std::u16string> FilePaths() const;

  efi::Handle handle = nullptr;
  efi::BlockIoMedia media{};
  std::u16string label;
  uint64_t size = 64 << 20;
  bool read_only = false;
  size_t largest_file = SIZE_MAX;    // A write beyond it is cut short.
  size_t free_space = SIZE_MAX;      // Files grow only into it; SIZE_MAX is a drive never full.
  size_t renames = 0;                // Counted from 0.
  size_t failing_rename = SIZE_MAX;  // The number of the one rename that fails.
  Status read_status = Status::Success;
  size_t open_files = 0;

 private:
  class OpenFile;

  struct Entry {
    std::u16string path;  // Without a leading backslash; empty for the root.
    bool is_directory;
    Bytes contents;
  };

  Status OpenRoot(efi::File** root);
  const Entry* Find(std::u16string_view path) const;
  Entry* Find(std::u16string_view path);

  efi::BlockIo block_io_{};
  std::vector<Entry> entries_ = {{u"", true}};
};
