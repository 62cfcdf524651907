#include "gfx/files/device_sources.h"

#include "platform/base/device_path.h"
#include "platform/base/firmware_files.h"
#include "platform/base/format.h"
#include "platform/base/protocols.h"
#include "platform/base/text.h"
#include "platform/uefi/loaded_image.h"
#include "platform/uefi/storage.h"

namespace {

// A file whose reads are served by `read(position, buffer)`, which owns whatever it needs.
template <typename Read>
class SourcedFile final : public DeviceFile {
 public:
  SourcedFile(uint64_t size, Read read) : DeviceFile(size), read_(std::move(read)) {}

 private:
  Status ReadAt(uint64_t position, MutableByteView buffer) override {
    return read_(position, buffer);
  }

  Read read_;
};

template <typename Read>
std::unique_ptr<DeviceFile> MakeFile(uint64_t size, Read read) {
  return std::make_unique<SourcedFile<Read>>(size, std::move(read));
}

class LoadedFile final : public DeviceFile {
 public:
  LoadedFile(efi::LoadFile& loader, size_t size) : DeviceFile(size), loader_(loader) {}

  Status DeviceFileSeek(uint64_t /*offset*/, SeekOrigin /*origin*/) override {
    return Status::Unsupported;
  }
  Status ReadDeviceFile(MutableByteView buffer) override {
    return buffer.size() > GetDeviceFileSize() ? Status::EndOfFile : ReadAt(0, buffer);
  }

 private:
  Status ReadAt(uint64_t /*position*/, MutableByteView buffer) override {
    size_t size = buffer.size();
    return loader_.Load(&loader_, DevicePath().Raw(), true, &size, buffer.data());
  }

  efi::LoadFile& loader_;
};

std::u16string WithoutHyphens(std::u16string_view text) {
  std::u16string result(text);
  std::erase(result, u'-');
  return result;
}

bool IsNamed(efi::Handle volume, const Guid& file, std::u16string_view name) {
  if (EqualsIgnoringAsciiCase(WithoutHyphens(Format(u"%g", file)), WithoutHyphens(name)))
    return true;
  const std::optional<PoolBuffer> title =
      ReadFvSection(volume, file, efi::SectionType::UserInterface);
  return title && EqualsIgnoringAsciiCase(Ucs2FromBytes(*title), name);
}

std::optional<Guid> FindFirmwareFile(efi::Handle volume, efi::FirmwareVolume2& files,
                                     std::u16string_view name) {
  Bytes key(files.key_size);
  while (true) {
    uint8_t any_type = 0;
    Guid file;
    uint32_t attributes = 0;
    size_t size = 0;
    if (IsError(files.GetNextFile(&files, key.data(), &any_type, &file, &attributes, &size)))
      return std::nullopt;
    if (IsNamed(volume, file, name)) return file;
  }
}

std::optional<PoolBuffer> ReadFirmwareFile(efi::FirmwareVolume2& files, const Guid& file) {
  void* data = nullptr;
  size_t size = 0;
  uint8_t type = 0;
  uint32_t attributes = 0;
  uint32_t authentication = 0;
  if (IsError(files.ReadFile(&files, &file, &data, &size, &type, &attributes, &authentication)))
    return std::nullopt;
  return PoolBuffer(data, size);
}

}  // namespace

std::unique_ptr<DeviceFile> OpenVolumeFile(efi::Handle volume, std::u16string_view path,
                                           uint64_t mode) {
  const std::optional<VolumeFile> root = VolumeFile::OpenRoot(volume);
  std::optional<VolumeFile> file = root ? root->Open(path, mode) : std::nullopt;
  const std::optional<FileEntry> info = file ? file->Info() : std::nullopt;
  if (!info) return nullptr;
  return MakeFile(info->size, [file = std::move(*file)](uint64_t position, MutableByteView buffer) {
    return file.ReadAt(position, buffer);
  });
}

std::unique_ptr<DeviceFile> OpenFirmwareFile(efi::Handle volume, std::u16string_view name,
                                             efi::SectionType section) {
  auto* files = HandleProtocol<efi::FirmwareVolume2>(volume);
  const std::optional<Guid> file = files ? FindFirmwareFile(volume, *files, name) : std::nullopt;
  if (!file) return nullptr;
  std::optional<PoolBuffer> bytes = section == efi::SectionType::All
                                        ? ReadFirmwareFile(*files, *file)
                                        : ReadFvSection(volume, *file, section);
  if (!bytes) return nullptr;
  const size_t size = bytes->size();
  return MakeFile(size, [bytes = std::move(*bytes)](uint64_t position, MutableByteView buffer) {
    CopyPadded(buffer, ByteView(bytes).subspan(position));
    return Status::Success;
  });
}

std::unique_ptr<DeviceFile> OpenWholeFirmwareVolume(efi::Handle volume) {
  auto* blocks = HandleProtocol<efi::FirmwareVolumeBlock2>(volume);
  efi::PhysicalAddress base = 0;
  if (!blocks || IsError(blocks->GetPhysicalAddress(blocks, &base))) return nullptr;

  uint64_t size = 0;
  size_t block_size = 0;
  size_t count = 0;
  for (uint64_t block = 0;
       !IsError(blocks->GetBlockSize(blocks, block, &block_size, &count)) && count != 0;
       block += count) {
    size += block_size * count;
  }
  return OpenMemoryRange(base, size);
}

std::unique_ptr<DeviceFile> OpenBlockRange(efi::Handle disk, uint64_t start, uint64_t length) {
  const auto* blocks = HandleProtocol<efi::BlockIo>(disk);
  auto* bytes = HandleProtocol<efi::DiskIo>(disk);
  if (!blocks || !bytes) return nullptr;
  const uint64_t disk_size = uint64_t{blocks->media->block_size} * (blocks->media->last_block + 1);
  if (!Fits(disk_size, start, length)) return nullptr;
  return MakeFile(
      length != 0 ? length : disk_size - start,
      [bytes, start, media = blocks->media->media_id](uint64_t position, MutableByteView buffer) {
        return bytes->ReadDisk(bytes, media, start + position, buffer.size(), buffer.data());
      });
}

std::unique_ptr<DeviceFile> OpenMemoryRange(uint64_t address, uint64_t length) {
  return MakeFile(length, [address](uint64_t position, MutableByteView buffer) {
    std::memmove(buffer.data(), reinterpret_cast<const void*>(address + position), buffer.size());
    return Status::Success;
  });
}

std::unique_ptr<DeviceFile> OpenLoadFile(efi::Handle loader) {
  auto* load_file = HandleProtocol<efi::LoadFile>(loader);
  if (!load_file) return nullptr;
  size_t size = 0;
  const Status status = load_file->Load(load_file, DevicePath().Raw(), true, &size, nullptr);
  return std::make_unique<LoadedFile>(*load_file, status == Status::BufferTooSmall ? size : 0);
}
