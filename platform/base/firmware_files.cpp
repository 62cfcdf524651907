#include "platform/base/firmware_files.h"

#include "platform/base/protocols.h"
#include "platform/base/volume_layout.h"

namespace {

// The bytes of the volume on that handle, when it lies in memory.
std::optional<ByteView> MappedVolume(efi::Handle volume) {
  auto* blocks = HandleProtocol<efi::FirmwareVolumeBlock2>(volume);
  efi::PhysicalAddress address = 0;
  if (!blocks || IsError(blocks->GetPhysicalAddress(blocks, &address)) || address == 0) {
    return std::nullopt;
  }
  return VolumeAtAddress(reinterpret_cast<const uint8_t*>(address));
}

}  // namespace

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

std::optional<FvRawSection> FindFvRawSection(const Guid& file) {
  using Outcome = RawSectionInVolume::Outcome;
  for (const efi::Handle volume : LocateHandles(efi::FirmwareVolume2::kGuid)) {
    const auto mapped = MappedVolume(volume);
    const RawSectionInVolume found =
        mapped ? FindRawSectionInVolume(*mapped, file) : RawSectionInVolume{Outcome::Unsure};
    if (found.outcome == Outcome::Found) return FvRawSection(found.contents);
    if (found.outcome == Outcome::Absent) continue;
    if (auto copy = ReadFvSectionToHeap(volume, file, efi::SectionType::Raw)) {
      return FvRawSection(std::move(*copy));
    }
  }
  return std::nullopt;
}
