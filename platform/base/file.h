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
  uint64_t room = 0;  // What the file takes on its volume.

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
  Status Delete() &&;

  // Of a directory: whether it holds an entry of that name.
  bool Has(std::u16string_view name) const;
  // Of a directory: `name` when it holds no entry of that name, else the first free one of
  // "STEM-1.EXT", "STEM-2.EXT" and so on; nothing when all of those are taken as well.
  std::optional<std::u16string> FreeName(std::u16string_view name) const;

 private:
  struct Closer {
    void operator()(efi::File* file) const { file->Close(file); }
  };

  friend class StagedFile;

  explicit VolumeFile(efi::File* file) : file_(file) {}
  Bytes ReadInfo(const Guid& type) const;
  // Within its directory. A name that another entry has is refused.
  Status Rename(std::u16string_view name) const;
  Status WriteAll(ByteView bytes) const;
  // Writes `bytes` from the start and cuts the file after them.
  Status Overwrite(ByteView bytes) const;

  std::unique_ptr<efi::File, Closer> file_;
};

// What becomes of an older file that has the name the new contents are to take.
enum class IfNameTaken { Replace, Refuse };

// New contents for a file of a directory. They are written whole under a free name of their own
// and only then take the file's name, so that any failure on the way leaves the older file of that
// name as it was. What is never committed is deleted. Only where the drive has no room for the
// copy beside an older file that is to be replaced are the contents written in that file's place.
class StagedFile {
 public:
  // Creates the file that takes the contents first. Nothing when the directory refuses it.
  static std::optional<StagedFile> Create(VolumeFile directory, std::u16string_view name);
  StagedFile(StagedFile&& other) noexcept;
  StagedFile& operator=(StagedFile&&) = delete;
  ~StagedFile();

  // Succeeds only when the file of that name holds exactly `bytes` afterwards. VolumeFull says
  // that they fit neither beside an older file nor in its place.
  Status Commit(ByteView bytes, IfNameTaken if_taken) &&;

 private:
  StagedFile(VolumeFile directory, VolumeFile staged, std::u16string name)
      : directory_(std::move(directory)), staged_(std::move(staged)), name_(std::move(name)) {}
  Status PutInPlace(IfNameTaken if_taken);
  Status WriteOverOlder(ByteView bytes) const;
  void Discard();

  VolumeFile directory_;
  std::optional<VolumeFile> staged_;
  std::u16string name_;
};
