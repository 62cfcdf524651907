#include "platform/base/file.h"

#include "platform/base/byte_reader.h"
#include "platform/base/format.h"
#include "platform/base/protocols.h"
#include "platform/base/text.h"

namespace {

// Room for a record with the longest name that a file system gives.
constexpr size_t kMaxRecordSize = 2048;
constexpr size_t kMaxDirectoryEntries = 65536;
// How many numbered names beside a taken one are tried.
constexpr size_t kMaxNameNumber = 999;
// The endings of a file's name while its new contents are written, and while the older file
// waits for them to take its place.
constexpr std::u16string_view kStagedEnding = u".new";
constexpr std::u16string_view kOlderEnding = u".old";

std::optional<FileEntry> ParseFileInfo(ByteView bytes) {
  ByteReader in(bytes);
  const auto info = in.Read<efi::FileInfo>();
  if (!in.Ok()) return std::nullopt;
  return FileEntry{Ucs2FromBytes(in.Rest()), info.file_size, info.attribute, info.modification_time,
                   info.physical_size};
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

Status VolumeFile::WriteAll(ByteView bytes) const {
  size_t written = bytes.size();
  Status status = file_->SetPosition(file_.get(), 0);
  if (!IsError(status) && !bytes.empty())
    status = file_->Write(file_.get(), &written, bytes.data());
  if (!IsError(status) && written != bytes.size()) status = Status::VolumeFull;
  return IsError(status) ? status : file_->Flush(file_.get());
}

Status VolumeFile::Overwrite(ByteView bytes) const {
  Bytes record = ReadInfo(efi::FileInfo::kGuid);
  if (!LoadAt<efi::FileInfo>(record, 0)) return Status::DeviceError;
  Status status = WriteAll(bytes);
  if (IsError(status)) return status;
  StoreAt(record, offsetof(efi::FileInfo, file_size), uint64_t{bytes.size()});
  status = file_->SetInfo(file_.get(), &efi::FileInfo::kGuid, record.size(), record.data());
  return IsError(status) ? status : file_->Flush(file_.get());
}

Status VolumeFile::Rename(std::u16string_view name) const {
  const auto info = LoadAt<efi::FileInfo>(ReadInfo(efi::FileInfo::kGuid), 0);
  if (!info) return Status::DeviceError;
  Bytes record = ToVector(BytesOf(*info));
  AppendBytes(record, TerminatedBytes(name));
  StoreAt(record, 0, uint64_t{record.size()});
  return file_->SetInfo(file_.get(), &efi::FileInfo::kGuid, record.size(), record.data());
}

Status VolumeFile::Delete() && {
  efi::File* file = file_.release();
  return file->Delete(file);
}

bool VolumeFile::Has(std::u16string_view name) const {
  return Open(name).has_value();
}

std::optional<std::u16string> VolumeFile::FreeName(std::u16string_view name) const {
  if (!Has(name)) return std::u16string(name);
  const size_t dot = name.rfind(u'.');
  const std::u16string_view stem = name.substr(0, dot);
  const std::u16string_view extension = dot == name.npos ? u"" : name.substr(dot);
  for (size_t number = 1; number <= kMaxNameNumber; ++number) {
    std::u16string candidate = Format(u"%s-%d%s", stem, number, extension);
    if (!Has(candidate)) return candidate;
  }
  return std::nullopt;
}

std::optional<StagedFile> StagedFile::Create(VolumeFile directory, std::u16string_view name) {
  const auto staged_name = directory.FreeName(Format(u"%s%s", name, kStagedEnding));
  auto staged = staged_name ? directory.Open(*staged_name, VolumeFile::kCreate) : std::nullopt;
  if (!staged) return std::nullopt;
  return StagedFile(std::move(directory), std::move(*staged), std::u16string(name));
}

StagedFile::StagedFile(StagedFile&& other) noexcept
    : directory_(std::move(other.directory_)),
      staged_(std::exchange(other.staged_, std::nullopt)),
      name_(std::move(other.name_)) {}

StagedFile::~StagedFile() {
  Discard();
}

void StagedFile::Discard() {
  if (staged_) std::move(*staged_).Delete();
  staged_.reset();
}

Status StagedFile::Commit(ByteView bytes, IfNameTaken if_taken) && {
  if (!staged_) return Status::NotReady;
  Status status = staged_->WriteAll(bytes);
  if (!IsError(status)) status = PutInPlace(if_taken);
  if (IsError(status)) Discard();
  staged_.reset();
  if (status == Status::VolumeFull && if_taken == IfNameTaken::Replace) {
    return WriteOverOlder(bytes);
  }
  return status;
}

// The user chose to replace the older file, so where the copy finds no room beside it, the older
// file's own room takes the contents. A drive that says it had room cut the copy short for another
// reason, and then the older file stays as it was.
Status StagedFile::WriteOverOlder(ByteView bytes) const {
  const std::optional<VolumeInfo> volume = directory_.Volume();
  if (!volume) return Status::VolumeFull;
  if (volume->free_space >= bytes.size()) return Status::DeviceError;
  const std::optional<VolumeFile> older = directory_.Open(name_, VolumeFile::kReadWrite);
  const std::optional<FileEntry> info = older ? older->Info() : std::nullopt;
  if (!info || info->IsDirectory() || volume->free_space + info->room < bytes.size()) {
    return Status::VolumeFull;
  }
  return older->Overwrite(bytes);
}

// The older file steps aside under a free name first, and comes back should the new one fail to
// take its place; it goes only once the new one has.
Status StagedFile::PutInPlace(IfNameTaken if_taken) {
  std::optional<VolumeFile> older = directory_.Open(name_, VolumeFile::kReadWrite);
  const std::optional<FileEntry> older_info = older ? older->Info() : std::nullopt;
  if (older && if_taken == IfNameTaken::Refuse) return Status::AccessDenied;
  // A folder of that name holds more than one file of the user's.
  if (older && (!older_info || older_info->IsDirectory())) return Status::AccessDenied;
  const auto aside = older ? directory_.FreeName(Format(u"%s%s", name_, kOlderEnding))
                           : std::optional<std::u16string>(u"");
  if (!aside) return Status::OutOfResources;
  if (older) {
    const Status status = older->Rename(*aside);
    if (IsError(status)) return status;
  }
  const Status status = staged_->Rename(name_);
  if (IsError(status)) {
    if (older) older->Rename(name_);
    return status;
  }
  if (older) std::move(*older).Delete();
  return Status::Success;
}
