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
