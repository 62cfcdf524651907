#include "gfx/files/open_file.h"

#include <algorithm>

#include "gfx/files/built_in_font.h"
#include "gfx/files/device_sources.h"
#include "platform/base/firmware.h"
#include "platform/base/protocols.h"
#include "platform/base/text.h"
#include "platform/uefi/loaded_image.h"

namespace {

constexpr std::u16string_view kVolumePrefix = u"file://";
constexpr size_t kMaxSearchedVolumes = 10;

struct BuiltInFile {
  std::string_view name;
  ByteView (*bytes)();
};

constexpr BuiltInFile kBuiltInFiles[] = {{"DroidSans.ttf", BuiltInFont}};

std::unique_ptr<OpenFile> OpenOnAnyVolume(std::u16string_view name, uint64_t mode) {
  const std::u16string rooted = u'\\' + std::u16string(name);
  std::vector<efi::Handle> volumes = LocateHandles(efi::SimpleFileSystem::kGuid);
  if (volumes.size() > kMaxSearchedVolumes) volumes.resize(kMaxSearchedVolumes);

  const auto* driver = HandleProtocol<efi::LoadedImage>(ImageHandle());
  if (driver && std::erase(volumes, driver->device_handle) != 0) {
    if (auto file = OpenVolumeFile(driver->device_handle, rooted, mode)) return file;
  }
  if (const size_t colon = name.find(u":\\");
      colon != name.npos && ParseVolumeNumber(name.substr(0, colon))) {
    return OpenDeviceFile(name, mode, efi::SectionType::All);
  }
  for (const efi::Handle volume : volumes) {
    if (auto file = OpenVolumeFile(volume, rooted, mode)) return file;
  }
  return nullptr;
}

}  // namespace

std::unique_ptr<OpenFile> FileOpen(std::string_view path, uint64_t mode) {
  const std::u16string wide = Widen(path);
  if (EqualsIgnoringAsciiCase(wide.substr(0, kVolumePrefix.size()), kVolumePrefix)) {
    return OpenOnAnyVolume(wide.substr(kVolumePrefix.size()), mode);
  }
  const auto* file = std::ranges::find(kBuiltInFiles, path, &BuiltInFile::name);
  if (file == std::end(kBuiltInFiles)) return nullptr;
  return OpenMemoryRange(reinterpret_cast<uintptr_t>(file->bytes().data()), file->bytes().size());
}

size_t FileRead(OpenFile& file, MutableByteView buffer) {
  return IsError(file.ReadDeviceFile(buffer)) ? 0 : buffer.size();
}

Status FileSeek(OpenFile& file, uint64_t offset, SeekOrigin origin) {
  const Status status = file.DeviceFileSeek(offset, origin);
  return status == Status::NotFound ? Status::InvalidParameter : status;
}

std::optional<PoolBuffer> ReadWholeFile(std::string_view path, size_t max_size) {
  const std::unique_ptr<OpenFile> file = FileOpen(path);
  if (!file || file->GetDeviceFileSize() > max_size) return std::nullopt;
  std::optional<PoolBuffer> bytes = PoolBuffer::Allocate(file->GetDeviceFileSize());
  if (!bytes || FileRead(*file, *bytes) == 0) return std::nullopt;
  return bytes;
}
