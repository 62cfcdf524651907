#include "tests/fakes/fake_firmware_volume.h"

#include <algorithm>

#include "platform/base/pool.h"
#include "tests/fakes/fake_firmware.h"
#include "tests/fakes/thunk.h"

namespace {

constexpr uint8_t kFreeformFile = 2;

Status Give(ByteView contents, void** buffer, size_t* size) {
  if (buffer && *buffer) {
    const Status status = GiveSized(contents.data(), contents.size(), size, *buffer);
    return IsError(status) ? Status::WarnBufferTooSmall : status;
  }
  *size = contents.size();
  if (!buffer) return Status::Success;
  *buffer = CopyToPool(contents);
  return *buffer ? Status::Success : Status::OutOfResources;
}

}  // namespace

FakeFirmwareVolume::FakeFirmwareVolume() : efi::FirmwareVolume2{} {
  ReadFile = kMethod<efi::FirmwareVolume2, &FakeFirmwareVolume::ReadWholeFile>;
  ReadSection = kMethod<efi::FirmwareVolume2, &FakeFirmwareVolume::ReadOneSection>;
  GetNextFile = kMethod<efi::FirmwareVolume2, &FakeFirmwareVolume::NextFile>;
  key_size = sizeof(size_t);
}

efi::Handle FakeFirmwareVolume::Install() {
  FakeHandles& handles = Firmware().handles;
  const Guid name{static_cast<uint32_t>(handles.InstallCount(kGuid)) + 1};
  const DevicePath path = DevicePath().Append(efi::NodeKind::FirmwareVolume, BytesOf(name));
  return handles.Add<efi::FirmwareVolume2>(*this, handles.AddPath(path));
}

void FakeFirmwareVolume::AddSection(const Guid& file, efi::SectionType type, ByteView contents) {
  sections_.push_back({file, type, ToVector(contents)});
}

void FakeFirmwareVolume::RemoveFile(const Guid& file) {
  std::erase_if(sections_, [&](const Section& section) { return section.file == file; });
}

Status FakeFirmwareVolume::NextFile(void* key, uint8_t* file_type, Guid* file, uint32_t* attributes,
                                    size_t* size) {
  // The key is the index of the next section to look at; a file is listed at its first.
  for (size_t& next = *static_cast<size_t*>(key); next < sections_.size();) {
    const Section& section = sections_[next++];
    if (&*std::ranges::find(sections_, section.file, &Section::file) != &section) continue;
    *file = section.file;
    uint32_t authentication = 0;
    return ReadWholeFile(file, nullptr, size, file_type, attributes, &authentication);
  }
  return Status::NotFound;
}

Status FakeFirmwareVolume::ReadWholeFile(const Guid* file, void** buffer, size_t* size,
                                         uint8_t* file_type, uint32_t* attributes,
                                         uint32_t* authentication) {
  Bytes contents;
  for (const Section& section : sections_) {
    if (section.file != *file) continue;
    contents.resize((contents.size() + 3) & ~size_t{3});
    const auto length = static_cast<uint32_t>(section.contents.size() + sizeof(uint32_t));
    AppendValue(contents, length | static_cast<uint32_t>(section.type) << 24);
    AppendBytes(contents, section.contents);
  }
  if (contents.empty()) return Status::NotFound;
  *file_type = kFreeformFile;
  *attributes = 0;
  *authentication = 0;
  return Give(contents, buffer, size);
}

Status FakeFirmwareVolume::ReadOneSection(const Guid* file, efi::SectionType type, size_t instance,
                                          void** buffer, size_t* size, uint32_t* authentication) {
  *authentication = 0;
  for (const Section& section : sections_) {
    if (section.file == *file && section.type == type && instance-- == 0) {
      return Give(section.contents, buffer, size);
    }
  }
  return Status::NotFound;
}
