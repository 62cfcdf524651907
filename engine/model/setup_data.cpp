#include "engine/base/setup_data.h"

#include <utility>

#include "engine/base/model.h"
#include "engine/model/model_build.h"
#include "platform/base/debug.h"
#include "platform/base/device_path.h"
#include "platform/base/firmware.h"
#include "platform/base/firmware_files.h"
#include "platform/base/protocols.h"
#include "platform/uefi/loaded_image.h"

namespace {

std::optional<Guid> FirmwareFileOf(const efi::LoadedImage& image) {
  const auto path = DevicePath::FromFirmware(image.file_path);
  const auto node = path ? path->Find(efi::NodeKind::FirmwareFile) : std::nullopt;
  return node ? LoadAt<Guid>(node->data, 0) : std::nullopt;
}

bool IsSealIntact(ByteView image) {
  const auto seal = LoadAt<SetupDataSeal>(image, 0);
  if (!seal) return false;
  const ByteView sealed = image.subspan(sizeof(SetupDataSeal));
  uint32_t crc = 0;
  return !IsError(BootServices().CalculateCrc32(sealed.data(), sealed.size(), &crc)) &&
         crc == *seal;
}

}  // namespace

Status LoadSetupData(efi::Handle image) {
  const auto* loaded = HandleProtocol<efi::LoadedImage>(image);
  const auto file = loaded ? FirmwareFileOf(*loaded) : std::nullopt;
  if (!file) return Status::Unsupported;
  for (size_t instance = 0;; ++instance) {
    const auto section = ReadFvSectionToHeap(loaded->device_handle, *file,
                                             efi::SectionType::FreeformSubtypeGuid, instance);
    if (!section) return Status::NotFound;
    if (LoadAt<Guid>(*section, 0) == kSetupDataSectionGuid)
      return UnpackSetupDataHeader(ByteView(*section).subspan(sizeof(Guid)));
  }
}

Status UnpackSetupDataHeader(ByteView image) {
  auto data = IsSealIntact(image) ? ParseSetupDataLists(image) : std::nullopt;
  if (!data) {
    DebugPrint("The built-in setup data is corrupt\n");
    return Status::VolumeCorrupted;
  }
  data->unread_pages = ToVector(image);
  Model().built_in = std::move(*data);
  FreeSetupModel();
  return Status::Success;
}

const BuiltInSetupData& BuiltInData() {
  BuiltInSetupData& data = Model().built_in;
  if (data.unread_pages.empty() || !data.pages.empty()) return data;
  const Bytes image = std::exchange(data.unread_pages, {});
  if (!ParseSetupDataPages(image, data)) DebugPrint("The built-in setup pages are corrupt\n");
  return data;
}
