#include "tests/fakes/fake_volume.h"

#include <algorithm>
#include <utility>

#include "platform/base/protocols.h"
#include "platform/base/text.h"
#include "tests/fakes/fake_firmware.h"
#include "tests/fakes/thunk.h"

namespace {

constexpr uint32_t kBlockSize = 512;

std::u16string_view Parent(std::u16string_view path) {
  const size_t slash = path.rfind(u'\\');
  return path.substr(0, slash == path.npos ? 0 : slash);
}

std::u16string Resolve(std::u16string_view directory, std::u16string_view name) {
  std::u16string path(name.starts_with(u'\\') ? u"" : directory);
  for (const std::u16string_view piece : Split(name, u'\\')) {
    if (piece == u"..") {
      path.resize(Parent(path).size());
    } else if (!piece.empty() && piece != u".") {
      path.append(path.empty() ? u"" : u"\\").append(piece);
    }
  }
  return path;
}

DevicePath PartitionPath(uint8_t pci_device, efi::NodeKind bus, const Bytes& address) {
  Bytes partition(38);
  partition[0] = 1;            // Its number.
  partition[20] = pci_device;  // The disk's signature, which must tell disks apart.
  partition[21] = address[0];
  partition[36] = partition[37] = 1;  // A master boot record.
  return DevicePath()
      .Append(efi::NodeKind::Acpi, Bytes{0xD0, 0x41, 0x03, 0x0A, 0, 0, 0, 0})
      .Append(efi::NodeKind::Pci, Bytes{0, pci_device})
      .Append(bus, address)
      .Append(efi::NodeKind::HardDrive, partition);
}

Status EFIAPI ReadZeroBlocks(efi::BlockIo*, uint32_t, uint64_t, size_t size, void* buffer) {
  std::memset(buffer, 0, size);
  return Status::Success;
}

}  // namespace

DevicePath UsbDrivePath(uint8_t port) {
  return PartitionPath(0x10, efi::NodeKind::Usb, {port, 0});
}

DevicePath SataDrivePath(uint16_t port) {
  return PartitionPath(0x11, efi::NodeKind::Sata,
                       {static_cast<uint8_t>(port), 0, 0xFF, 0xFF, 0, 0});
}

class FakeVolume::OpenFile : public efi::File {
 public:
  OpenFile(FakeVolume& volume, std::u16string path, bool writable)
      : efi::File{0x10000,
                  kMethod<efi::File, &OpenFile::DoOpen>,
                  kMethod<efi::File, &OpenFile::DoClose>,
                  kMethod<efi::File, &OpenFile::DoDelete>,
                  kMethod<efi::File, &OpenFile::DoRead>,
                  kMethod<efi::File, &OpenFile::DoWrite>,
                  kMethod<efi::File, &OpenFile::Tell>,
                  kMethod<efi::File, &OpenFile::Seek>,
                  kMethod<efi::File, &OpenFile::DoGetInfo>,
                  kMethod<efi::File, &OpenFile::DoSetInfo>,
                  kMethod<efi::File, &OpenFile::DoFlush>},
        volume_(volume),
        path_(std::move(path)),
        writable_(writable) {
    ++volume_.open_files;
  }

 private:
  Entry& Own() { return *volume_.Find(path_); }

  static Bytes InfoOf(const Entry& entry, std::u16string_view name) {
    const Bytes text = TerminatedBytes(name);
    efi::FileInfo info{sizeof(info) + text.size(), entry.contents.size(), entry.contents.size()};
    info.create_time = info.modification_time = {.year = 2024, .month = 6, .day = 15, .hour = 12};
    info.attribute = entry.is_directory ? efi::kFileDirectory : efi::kFileArchive;
    Bytes record = ToVector(BytesOf(info));
    AppendBytes(record, text);
    return record;
  }

  static Bytes InfoOf(const Entry& entry) {
    return InfoOf(entry, entry.path.substr(entry.path.rfind(u'\\') + 1));
  }

  Status DoOpen(efi::File** opened, const char16_t* name, uint64_t mode, uint64_t attributes) {
    const std::u16string path = Resolve(Own().is_directory ? path_ : Parent(path_), name);
    const bool writable = (mode & efi::kFileModeWrite) != 0;
    if (writable && volume_.read_only) return Status::WriteProtected;
    if (!volume_.Find(path)) {
      if (!(mode & efi::kFileModeCreate) || !volume_.Find(Parent(path))) return Status::NotFound;
      if (path.find_first_of(u"/:*?\"<>|") != path.npos) return Status::InvalidParameter;
      volume_.entries_.push_back({path, (attributes & efi::kFileDirectory) != 0});
    }
    *opened = new OpenFile(volume_, path, writable);
    return Status::Success;
  }

  Status DoClose() {
    --volume_.open_files;
    delete this;
    return Status::Success;
  }

  // Files take their contents from the drive's free space, and give them back.
  void Resize(Bytes& contents, size_t size) {
    if (volume_.free_space != SIZE_MAX) volume_.free_space += contents.size() - size;
    contents.resize(size);
  }

  Status DoDelete() {
    const bool allowed = writable_;
    if (allowed) Resize(Own().contents, 0);
    if (allowed) volume_.entries_.erase(volume_.entries_.begin() + (&Own() - &volume_.entries_[0]));
    DoClose();
    return allowed ? Status::Success : Status::WarnDeleteFailure;
  }

  Bytes DirectoryRecord(size_t index) {
    if (!path_.empty()) {
      if (index < 2) return InfoOf(Own(), index == 0 ? u"." : u"..");
      index -= 2;
    }
    for (const Entry& entry : volume_.entries_) {
      if (entry.path.empty() || !EqualsIgnoringAsciiCase(Parent(entry.path), path_)) continue;
      if (index-- == 0) return InfoOf(entry);
    }
    return {};
  }

  Status DoRead(size_t* size, void* buffer) {
    if (IsError(volume_.read_status)) return volume_.read_status;
    if (Own().is_directory) {
      const Bytes record = DirectoryRecord(position_);
      const Status status = GiveSized(record.data(), record.size(), size, buffer);
      if (!IsError(status)) ++position_;
      return status;
    }
    const Bytes& contents = Own().contents;
    if (position_ > contents.size()) return Status::DeviceError;
    *size = std::min(*size, contents.size() - position_);
    std::copy_n(contents.data() + position_, *size, static_cast<uint8_t*>(buffer));
    position_ += *size;
    return Status::Success;
  }

  Status DoWrite(size_t* size, const void* buffer) {
    if (Own().is_directory) return Status::Unsupported;
    if (!writable_) return Status::AccessDenied;
    Bytes& contents = Own().contents;
    const size_t kept = contents.size() - std::min(position_, contents.size());
    const size_t room = std::min(volume_.largest_file - std::min(position_, volume_.largest_file),
                                 kept + std::min(volume_.free_space, SIZE_MAX - kept));
    const bool fits = *size <= room;
    *size = std::min(*size, room);
    Resize(contents, std::max(contents.size(), position_ + *size));
    std::copy_n(static_cast<const uint8_t*>(buffer), *size, contents.data() + position_);
    position_ += *size;
    return fits ? Status::Success : Status::VolumeFull;
  }

  Status Tell(uint64_t* position) {
    *position = position_;
    return Status::Success;
  }

  Status Seek(uint64_t position) {
    position_ = position == UINT64_MAX ? Own().contents.size() : position;
    return Status::Success;
  }

  Status DoGetInfo(const Guid* type, size_t* size, void* buffer) {
    Bytes record = TerminatedBytes(volume_.label);
    if (*type == efi::FileInfo::kGuid) {
      record = InfoOf(Own());
    } else if (*type == efi::FileSystemInfo::kGuid) {
      const efi::FileSystemInfo info{sizeof(info) + record.size(),
                                     volume_.read_only,
                                     {},
                                     volume_.size,
                                     std::min<uint64_t>(volume_.size, volume_.free_space),
                                     kBlockSize};
      record.insert(record.begin(), BytesOf(info).begin(), BytesOf(info).end());
    } else if (*type != efi::kVolumeLabelInfoGuid) {
      return Status::Unsupported;
    }
    return GiveSized(record.data(), record.size(), size, buffer);
  }

  Status DoSetInfo(const Guid* type, size_t size, const void* buffer) {
    const auto info = LoadAt<efi::FileInfo>({static_cast<const uint8_t*>(buffer), size}, 0);
    if (*type != efi::FileInfo::kGuid || !info) return Status::Unsupported;
    if (!writable_) return Status::AccessDenied;
    const std::u16string name = Ucs2FromBytes(
        ByteView(static_cast<const uint8_t*>(buffer), size).subspan(sizeof(efi::FileInfo)));
    const std::u16string path = Resolve(Parent(path_), name);
    if (!EqualsIgnoringAsciiCase(path, path_)) {
      // As a FAT driver does: a rename never replaces another entry.
      if (volume_.Find(path) || volume_.renames++ == volume_.failing_rename) {
        return Status::AccessDenied;
      }
      Own().path = path;
      path_ = path;
    }
    Bytes& contents = Own().contents;
    const bool grows = info->file_size > contents.size();
    if (grows && info->file_size - contents.size() > volume_.free_space) return Status::VolumeFull;
    Resize(contents, info->file_size);
    return Status::Success;
  }

  Status DoFlush() { return writable_ ? Status::Success : Status::AccessDenied; }

  FakeVolume& volume_;
  std::u16string path_;
  bool writable_;
  size_t position_ = 0;
};

FakeVolume::FakeVolume(const DevicePath& path, bool with_block_io)
    : efi::SimpleFileSystem{0x10000, kMethod<efi::SimpleFileSystem, &FakeVolume::OpenRoot>} {
  media = {.removable_media = path.Find(efi::NodeKind::Usb).has_value(),
           .media_present = true,
           .logical_partition = path.Find(efi::NodeKind::HardDrive).has_value(),
           .block_size = kBlockSize,
           .last_block = size / kBlockSize - 1};
  block_io_.media = &media;
  block_io_.ReadBlocks = ReadZeroBlocks;
  FakeHandles& handles = Firmware().handles;
  handle = handles.AddPath(path);
  if (with_block_io) handles.Add(block_io_, handle);
  handles.Add<efi::SimpleFileSystem>(*this, handle);
}

void FakeVolume::Eject() {
  UninstallProtocol<efi::SimpleFileSystem>(handle, *this);
  UninstallProtocol(handle, block_io_);
}

void FakeVolume::AddFile(std::u16string_view path, ByteView contents) {
  const std::u16string resolved = Resolve(u"", path);
  AddDirectory(Parent(resolved));
  if (!Find(resolved)) entries_.push_back({resolved, false});
  Find(resolved)->contents = ToVector(contents);
}

void FakeVolume::AddDirectory(std::u16string_view path) {
  const std::u16string resolved = Resolve(u"", path);
  if (Find(resolved)) return;
  AddDirectory(Parent(resolved));
  entries_.push_back({resolved, true});
}

const Bytes* FakeVolume::Contents(std::u16string_view path) const {
  const Entry* entry = Find(Resolve(u"", path));
  return entry && !entry->is_directory ? &entry->contents : nullptr;
}

std::vector<std::u16string> FakeVolume::FilePaths() const {
  std::vector<std::u16string> paths;
  for (const Entry& entry : entries_) {
    if (!entry.is_directory) paths.push_back(entry.path);
  }
  return paths;
}

Status FakeVolume::OpenRoot(efi::File** root) {
  *root = new OpenFile(*this, u"", false);
  return Status::Success;
}

const FakeVolume::Entry* FakeVolume::Find(std::u16string_view path) const {
  for (const Entry& entry : entries_) {
    if (EqualsIgnoringAsciiCase(entry.path, path)) return &entry;
  }
  return nullptr;
}

FakeVolume::Entry* FakeVolume::Find(std::u16string_view path) {
  return const_cast<Entry*>(std::as_const(*this).Find(path));
}
