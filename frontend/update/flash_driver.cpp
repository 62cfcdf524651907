#include "frontend/update/flash_driver.h"

#include "engine/strings/hii_strings.h"
#include "frontend/session/setup_run.h"
#include "frontend/update/image_search.h"
#include "platform/base/format.h"
#include "platform/base/protocols.h"
#include "platform/base/scope.h"
#include "platform/base/variables.h"
#include "platform/protocols/flash_update.h"
#include "platform/uefi/hob.h"

namespace {

constexpr Guid kDefaultWrapperGuid = "80069B46-C0A4-5A13-92F1-742174B8F2CE"_guid;
constexpr Guid kWrapperVariableGuid = "8E99C26B-2C18-44CE-9F89-1D934857CEA2"_guid;
constexpr uint32_t kFlashOptions = 0x40101;
constexpr size_t kFlashMode = 16;

// The driver's callback takes no context.
struct WriteInProgress {
  const volatile uint32_t* remaining = nullptr;
  uint32_t total = 0;
  const FlashProgress* report = nullptr;
};

void EFIAPI OnFlashProgress() {
  const WriteInProgress& write = RunState<WriteInProgress>();
  if (!write.remaining) return;
  const uint32_t done = write.total - *write.remaining;
  if (done <= write.total) (*write.report)(done, write.total);
}

void EFIAPI IgnoreProgress() {}

ByteView UpdateIn(ByteView capsule, const Guid& wrapper) {
  auto header = LoadAt<FirmwareCapsuleHeader>(capsule, 0);
  if (header && header->guid == wrapper) {
    if (header->header_size > capsule.size()) return {};
    capsule = capsule.subspan(header->header_size);
    header = LoadAt<FirmwareCapsuleHeader>(capsule, 0);
  }
  const bool fits = header && header->guid == FirmwareCapsuleHeader::kGuid &&
                    header->capsule_size <= capsule.size();
  return fits ? capsule.first(header->capsule_size) : ByteView();
}

// With its options set, ready for Check or Update.
FlashUpdateProtocol* PreparedDriver() {
  auto* driver = LocateProtocol<FlashUpdateProtocol>();
  if (!driver || !driver->data) return nullptr;
  if (driver->data->options) *driver->data->options = kFlashOptions;
  return driver;
}

}  // namespace

ByteView FindFirmwareUpdateCapsule() {
  const Guid wrapper = ReadFirmwareVariableAs<Guid>(u"FwUpdCapGuid", kWrapperVariableGuid)
                           .value_or(kDefaultWrapperGuid);
  const auto* record = static_cast<const uint8_t*>(FindConfigurationTable(efi::kHobListGuid));
  while (record) {
    const auto header = *LoadAt<efi::HobHeader>({record, sizeof(efi::HobHeader)}, 0);
    if (header.type == efi::HobHeader::kEndOfList || header.length < sizeof(header)) break;
    const auto capsule = LoadAt<efi::CapsuleHob>({record, header.length}, 0);
    if (capsule && header.type == efi::HobHeader::kCapsule) {
      const ByteView update =
          UpdateIn({reinterpret_cast<const uint8_t*>(capsule->base), capsule->length}, wrapper);
      if (!update.empty()) return update;
    }
    record += header.length;
  }
  return {};
}

Status LoadFlashDriver(ByteView image) {
  ImageSearch search;
  const auto executable = search.FindFlashDriver(image);
  if (!executable || executable->empty()) return Status::NotFound;

  efi::Handle driver = nullptr;
  const Status status = BootServices().LoadImage(false, ImageHandle(), nullptr, executable->data(),
                                                 executable->size(), &driver);
  if (status == Status::SecurityViolation && driver) BootServices().UnloadImage(driver);
  if (IsError(status)) return status;

  for (const efi::Handle handle : LocateHandles(FlashUpdateProtocol::kGuid)) {
    UninstallProtocol(handle, FlashUpdateProtocol::kGuid,
                      HandleProtocol<FlashUpdateProtocol>(handle));
  }
  return BootServices().StartImage(driver, nullptr, nullptr);
}

std::optional<FirmwareInfo> FlashDriverInfo() {
  const auto* driver = LocateProtocol<FlashUpdateProtocol>();
  if (!driver || !driver->data) return std::nullopt;
  const FlashUpdateData data = *driver->data;
  return FirmwareInfo{Format("%.64a", +data.model),
                      Format("%.8a%.8a", +data.major_version, +data.minor_version),
                      Format("%.16a", +data.date)};
}

std::optional<FirmwareInfo> ValidateFirmwareImage(ByteView image) {
  const FlashUpdateProtocol* driver = PreparedDriver();
  if (!driver || driver->Check(image.data(), IgnoreProgress, kFlashMode) != 0) return std::nullopt;
  return FlashDriverInfo();
}

std::optional<std::u16string> WriteFirmwareImage(ByteView image, const FlashProgress& progress) {
  const FlashUpdateProtocol* driver = PreparedDriver();
  if (!driver) return EngineString(StringId::UpdatingFailed);
  const volatile uint32_t* remaining = driver->data->progress;
  const ScopedValue write(RunState<WriteInProgress>(),
                          {remaining, remaining ? *remaining : 0, &progress});
  if (driver->Update(image.data(), OnFlashProgress, kFlashMode) == 0) return std::nullopt;
  return Format(u"%.256a", +driver->data->error);
}
