#include "platform/base/file.h"

#include "platform/base/byte_reader.h"
#include "platform/base/protocols.h"
#include "platform/base/text.h"

namespace {

// Room for a record with the longest name that a file system gives.
constexpr size_t kMaxRecordSize = 2048;
constexpr size_t kMaxDirectoryEntries = 65536;

std::optional<FileEntry> ParseFileInfo(ByteView bytes) {
  ByteReader in(bytes);
  const auto info = in.Read<efi::FileInfo>();
  if (!in.Ok()) return std::nullopt;
  return FileEntry{Ucs2FromBytes(in.Rest()), info.file_size, info.attribute,
                   info.modification_time};
}

}  // namespace

std::optional<VolumeFile> VolumeFile::OpenRoot(efi::Handle volume) {
  auto* file_system = HandleProtocol<efi::SimpleFileSystem>(volume);
  efi::File* root = nullptr;
  if (!file_system || IsError(file_system->OpenVolume(file_system, &root))) return std::nullopt;
  return VolumeFile(root);
}

std::optional<VolumeFile> VolumeFile::Open(std::u16string_view path, uint64_t mode) const {
  efi::File* opened = nullptr;
  if (IsError(file_->Open(file_.get(), &opened, std::u16string(path).c_str(), mode, 0))) {
    return std::nullopt;
  }
  return VolumeFile(opened);
}

Bytes VolumeFile::ReadInfo(const Guid& type) const {
  Bytes record(kMaxRecordSize);
  size_t size = record.size();
  if (IsError(file_->GetInfo(file_.get(), &type, &size, record.data()))) return {};
  record.resize(std::min(size, kMaxRecordSize));
  return record;
}

std::optional<FileEntry> VolumeFile::Info() const {
  return ParseFileInfo(ReadInfo(efi::FileInfo::kGuid));
}

std::optional<VolumeInfo> VolumeFile::Volume() const {
  const Bytes record = ReadInfo(efi::FileSystemInfo::kGuid);
  ByteReader in(record);
  const auto info = in.Read<efi::FileSystemInfo>();
  if (!in.Ok()) return std::nullopt;
  return VolumeInfo{Ucs2FromBytes(in.Rest()), info.volume_size, info.free_space,
                    info.read_only != 0};
}

std::vector<FileEntry> VolumeFile::Entries() const {
  std::vector<FileEntry> entries;
  Bytes record(kMaxRecordSize);
  file_->SetPosition(file_.get(), 0);
  while (entries.size() < kMaxDirectoryEntries) {
    size_t size = record.size();
    if (IsError(file_->Read(file_.get(), &size, record.data()))) break;
    auto entry = ParseFileInfo(Slice(record, 0, size).value_or(ByteView()));
    if (!entry) break;
    entries.push_back(std::move(*entry));
  }
  return entries;
}

Status VolumeFile::ReadAt(uint64_t position, MutableByteView buffer) const {
  Status status = file_->SetPosition(file_.get(), position);
  if (IsError(status)) return status;
  size_t size = buffer.size();
  status = file_->Read(file_.get(), &size, buffer.data());
  if (IsError(status)) return status;
  return size == buffer.size() ? Status::Success : Status::EndOfFile;
}

std::optional<PoolBuffer> VolumeFile::ReadAll(size_t max_size) const {
  const auto info = Info();
  if (!info || info->IsDirectory() || info->size > max_size) return std::nullopt;
  auto contents = PoolBuffer::Allocate(info->size);
  if (!contents || IsError(ReadAt(0, *contents))) return std::nullopt;
  return contents;
}

Status VolumeFile::Truncate(uint64_t size) const {
  Bytes record = ReadInfo(efi::FileInfo::kGuid);
  auto info = LoadAt<efi::FileInfo>(record, 0);
  if (!info) return Status::DeviceError;
  if (info->file_size <= size) return Status::Success;
  info->file_size = size;
  StoreAt(record, 0, *info);
  return file_->SetInfo(file_.get(), &efi::FileInfo::kGuid, record.size(), record.data());
}

Status VolumeFile::ReplaceContents(ByteView bytes) const {
  size_t written = bytes.size();
  Status status = file_->SetPosition(file_.get(), 0);
  if (!IsError(status) && !bytes.empty())
    status = file_->Write(file_.get(), &written, bytes.data());
  if (!IsError(status) && written != bytes.size()) status = Status::VolumeFull;
  if (!IsError(status)) status = Truncate(bytes.size());
  return IsError(status) ? status : file_->Flush(file_.get());
}

Status VolumeFile::Delete() && {
  efi::File* file = file_.release();
  return file->Delete(file);
}
