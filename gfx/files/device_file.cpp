#include "gfx/files/device_file.h"

#include <algorithm>

#include "gfx/files/device_sources.h"
#include "platform/base/protocols.h"
#include "platform/base/text.h"
#include "platform/uefi/loaded_image.h"
#include "platform/uefi/storage.h"

namespace {

// The digits after `prefix`, which may be in either case.
std::optional<uint64_t> NumberAfter(std::u16string_view prefix, std::u16string_view device) {
  if (!EqualsIgnoringAsciiCase(device.substr(0, prefix.size()), prefix)) return std::nullopt;
  return ParseUnsigned(device.substr(prefix.size()));
}

// A missing number is 0.
std::optional<uint64_t> ParseHexField(std::u16string_view text) {
  if (text.starts_with(u"0x") || text.starts_with(u"0X")) text.remove_prefix(2);
  return text.empty() ? 0 : ParseUnsigned(text, 16);
}

std::pair<std::u16string_view, std::u16string_view> SplitAtColon(std::u16string_view text) {
  const size_t colon = text.find(u':');
  if (colon == text.npos) return {text, {}};
  return {text.substr(0, colon), text.substr(colon + 1)};
}

efi::Handle NthHandle(const Guid& protocol, std::optional<uint64_t> number) {
  if (!number) return nullptr;
  const std::vector<efi::Handle> handles = LocateHandles(protocol);
  return *number < handles.size() ? handles[*number] : nullptr;
}

bool LabelStartsWith(std::u16string_view label, std::u16string_view device) {
  return device.size() <= label.size() &&
         std::equal(device.begin(), device.end(), label.begin(), [](char16_t wanted, char16_t c) {
           return wanted == c || (wanted == u'_' && c == u' ');
         });
}

efi::Handle FindVolume(std::u16string_view device) {
  if (const auto number = ParseVolumeNumber(device))
    return NthHandle(efi::SimpleFileSystem::kGuid, number);
  for (const efi::Handle volume : LocateHandles(efi::SimpleFileSystem::kGuid)) {
    const std::optional<VolumeFile> root = VolumeFile::OpenRoot(volume);
    const std::optional<VolumeInfo> info = root ? root->Volume() : std::nullopt;
    if (info && LabelStartsWith(info->label, device)) return volume;
  }
  return nullptr;
}

std::unique_ptr<DeviceFile> OpenByKind(std::u16string_view device, std::u16string_view rest,
                                       efi::SectionType section) {
  const auto [first_field, second_field] = SplitAtColon(rest);
  const std::optional<uint64_t> second = ParseHexField(second_field);
  if (!second) return nullptr;

  if (const efi::Handle volume =
          NthHandle(efi::FirmwareVolume2::kGuid, NumberAfter(u"fv", device))) {
    if (first_field.empty()) return OpenWholeFirmwareVolume(volume);
    return OpenFirmwareFile(
        volume, first_field,
        second_field.empty() ? section : static_cast<efi::SectionType>(*second));
  }
  if (const efi::Handle loader = NthHandle(efi::LoadFile::kGuid, NumberAfter(u"l", device)))
    return OpenLoadFile(loader);

  const std::optional<uint64_t> start = ParseHexField(first_field);
  if (!start) return nullptr;
  if (const efi::Handle disk = NthHandle(efi::BlockIo::kGuid, NumberAfter(u"b", device))) {
    return OpenBlockRange(disk, *start, *second);
  }
  if (UpcaseAscii(device.front()) == u'A')
    return OpenMemoryRange(*start, *second != 0 ? *second : 0 - *start);
  return nullptr;
}

}  // namespace

Status DeviceFile::DeviceFileSeek(uint64_t offset, SeekOrigin origin) {
  if (origin == SeekOrigin::End && offset != 0) return Status::Unsupported;
  uint64_t base = 0;
  if (origin != SeekOrigin::Start) base = origin == SeekOrigin::Current ? position_ : size_;
  if (!Fits(size_, base, offset)) return Status::NotFound;
  position_ = base + offset;
  return Status::Success;
}

Status DeviceFile::ReadDeviceFile(MutableByteView buffer) {
  if (!Fits(size_, position_, buffer.size())) return Status::EndOfFile;
  const Status status = buffer.empty() ? Status::Success : ReadAt(position_, buffer);
  if (!IsError(status)) position_ += buffer.size();
  return status;
}

std::optional<uint64_t> ParseVolumeNumber(std::u16string_view device) {
  return NumberAfter(u"fs", device);
}

std::unique_ptr<DeviceFile> OpenDeviceFile(std::u16string_view path, uint64_t mode,
                                           efi::SectionType section) {
  const auto [device, rest] = SplitAtColon(path);
  if (device.empty() || device.size() == path.size()) return nullptr;
  if (const efi::Handle volume = FindVolume(device))
    return OpenVolumeFile(volume, rest.empty() ? u"\\" : rest, mode);
  return OpenByKind(device, rest, section);
}
