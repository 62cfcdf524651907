#include "platform/base/firmware_files.h"

#include "platform/base/protocols.h"

std::optional<PoolBuffer> ReadFvSection(efi::Handle volume, const Guid& file, efi::SectionType type,
                                        size_t instance) {
  auto* files = HandleProtocol<efi::FirmwareVolume2>(volume);
  if (!files) return std::nullopt;
  void* data = nullptr;
  size_t size = 0;
  uint32_t authentication = 0;
  if (IsError(files->ReadSection(files, &file, type, instance, &data, &size, &authentication))) {
    return std::nullopt;
  }
  return PoolBuffer(data, size);
}

std::optional<PoolBuffer> ReadFvRawSection(const Guid& file) {
  for (const efi::Handle volume : LocateHandles(efi::FirmwareVolume2::kGuid)) {
    if (auto section = ReadFvSection(volume, file, efi::SectionType::Raw)) return section;
  }
  return std::nullopt;
}

std::optional<Bytes> ReadFvSectionToHeap(efi::Handle volume, const Guid& file,
                                         efi::SectionType type, size_t instance) {
  auto* files = HandleProtocol<efi::FirmwareVolume2>(volume);
  if (!files) return std::nullopt;
  uint32_t authentication = 0;
  // A buffer of the caller's that is too small gets the size that the section needs.
  uint8_t none = 0;
  void* data = &none;
  size_t size = 0;
  Status status = files->ReadSection(files, &file, type, instance, &data, &size, &authentication);
  if (IsError(status)) return std::nullopt;
  if (status != Status::WarnBufferTooSmall) return Bytes();
  Bytes section(size);
  data = section.data();
  status = files->ReadSection(files, &file, type, instance, &data, &size, &authentication);
  if (status != Status::Success || size != section.size()) return std::nullopt;
  return section;
}

std::optional<Bytes> ReadFvRawSectionToHeap(const Guid& file) {
  for (const efi::Handle volume : LocateHandles(efi::FirmwareVolume2::kGuid)) {
    if (auto section = ReadFvSectionToHeap(volume, file, efi::SectionType::Raw)) return section;
  }
  return std::nullopt;
}
