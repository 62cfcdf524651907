// An open file or directory on a volume. It closes itself.
#pragma once

#include <memory>
#include <string>

#include "platform/base/pool.h"
#include "platform/uefi/file_system.h"

struct FileEntry {
  std::u16string name;
  uint64_t size = 0;
  uint64_t attributes = 0;
  efi::Time modified;

  bool IsDirectory() const { return (attributes & efi::kFileDirectory) != 0; }
};

struct VolumeInfo {
  std::u16string label;
  uint64_t size = 0;
  uint64_t free_space = 0;
  bool read_only = false;
};

class VolumeFile {
 public:
  static constexpr uint64_t kRead = efi::kFileModeRead;
  static constexpr uint64_t kReadWrite = kRead | efi::kFileModeWrite;
  static constexpr uint64_t kCreate = kReadWrite | efi::kFileModeCreate;

  // The root directory of the file system on that handle.
  static std::optional<VolumeFile> OpenRoot(efi::Handle volume);
  std::optional<VolumeFile> Open(std::u16string_view path, uint64_t mode = kRead) const;

  std::optional<FileEntry> Info() const;
  std::optional<VolumeInfo> Volume() const;
  // A directory's entries, in the volume's order.
  std::vector<FileEntry> Entries() const;

  // Succeeds only when all of `buffer` was filled.
  Status ReadAt(uint64_t position, MutableByteView buffer) const;
  // Nothing for a directory, a file above `max_size`, or without memory.
  std::optional<PoolBuffer> ReadAll(size_t max_size) const;
  // Succeeds only when the file holds exactly these bytes afterwards.
  Status ReplaceContents(ByteView bytes) const;
  Status Delete() &&;

 private:
  struct Closer {
    void operator()(efi::File* file) const { file->Close(file); }
  };

  explicit VolumeFile(efi::File* file) : file_(file) {}
  Bytes ReadInfo(const Guid& type) const;
  Status Truncate(uint64_t size) const;

  std::unique_ptr<efi::File, Closer> file_;
};
