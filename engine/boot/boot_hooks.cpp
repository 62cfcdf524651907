#include "engine/boot/boot_hooks.h"

#include <array>

#include "engine/base/board_forms.h"
#include "engine/base/engine_state.h"
#include "engine/boot/bbs_table.h"
#include "engine/boot/boot_devices.h"
#include "engine/boot/boot_launch.h"
#include "engine/boot/boot_options.h"
#include "engine/post/display_services.h"
#include "platform/base/events.h"
#include "platform/base/file.h"
#include "platform/base/format.h"
#include "platform/base/protocols.h"
#include "platform/base/text.h"
#include "platform/base/variables.h"
#include "platform/hardware/hardware.h"
#include "platform/protocols/engine_variables.h"
#include "platform/uefi/storage.h"

namespace {

bool IsFileOnFixedDisk(efi::Handle volume, std::u16string_view file) {
  const auto* disk = HandleProtocol<efi::BlockIo>(volume);
  if (!disk || disk->media->removable_media) return false;
  const auto root = VolumeFile::OpenRoot(volume);
  return root && root->Open(file);
}

// While it lives, the memory from 0xE0000 to 1 MiB can be written.
class UnlockedLegacyRegion {
 public:
  UnlockedLegacyRegion() {
    WithFixedRangesOpen([this] {
      for (size_t i = 0; i < kFixedRanges.size(); ++i) {
        saved_[i] = ReadMsr(kFixedRanges[i]);
        WriteMsr(kFixedRanges[i], kReadWriteDram);
      }
    });
  }

  ~UnlockedLegacyRegion() {
    WithFixedRangesOpen([this] {
      for (size_t i = 0; i < kFixedRanges.size(); ++i) WriteMsr(kFixedRanges[i], saved_[i]);
    });
  }

 private:
  static constexpr uint32_t kSystemConfiguration = 0xC0010010;
  static constexpr uint64_t kFixedRangeDramBits = 1 << 18 | 1 << 19;
  static constexpr std::array<uint32_t, 4> kFixedRanges{0x26E, 0x26F, 0x26C, 0x26D};
  static constexpr uint64_t kReadWriteDram = 0x1818181818181818;

  template <typename Action>
  static void WithFixedRangesOpen(Action action) {
    const uint64_t configuration = ReadMsr(kSystemConfiguration);
    WriteMsr(kSystemConfiguration, configuration | kFixedRangeDramBits);
    action();
    WriteMsr(kSystemConfiguration, configuration);
  }

  std::array<uint64_t, kFixedRanges.size()> saved_{};
};

}  // namespace

void CallBeforeBootPlatformProtocol() {
  if (auto* platform = LocateProtocol<BootNotificationProtocol>()) platform->BeforeBoot();
}

void CallAfterBootPlatformProtocol() {
  if (auto* platform = LocateProtocol<BootNotificationProtocol>()) platform->AfterBoot();
}

void LaunchOsLoaderOnRequest() {
  auto* platform = LocateProtocol<OsLoaderRequestProtocol>();
  if (!platform) return;
  OsLoaderRequestProtocol::Request request{};
  platform->GetRequest(&request);
  if (request.requested != 1 || !platform->IsRequestAllowed()) return;

  const std::u16string file =
      Format(u"EFI\\%s\\Boot\\bootmgfw.efi", Ucs2FromBytes(BytesOf(request.folder)));
  for (const efi::Handle volume : LocateHandles(efi::SimpleFileSystem::kGuid)) {
    if (!IsFileOnFixedDisk(volume, file)) continue;
    const auto path = BuildFileDevicePath(volume, file);
    efi::Handle image = nullptr;
    if (!path || IsError(LoadBootImage(*path, image))) continue;
    SignalNamedEvent(kBeforeBootEvent);
    BootServices().StartImage(image, nullptr, nullptr);
  }
}

void OnBootPopupSelected() {
  constexpr Guid kGuid = "B540A530-6978-4DA7-91CB-7207D764D262"_guid;
  constexpr uint32_t kCalled = 0x55AA55AA;
  WriteVariable(u"BbsPopupCalled", kGuid, efi::kVariableBootServiceAccess, BytesOf(kCalled));
  BootPopupSelection();
}

void HandOverAcpiPointer() {
  constexpr Guid kSmbiosTableGuid = "EB9D2D31-2D88-11D3-9A16-0090273FC14D"_guid;
  constexpr size_t kAlignment = 16;
  constexpr size_t kAcpiPointerSize = 36;
  constexpr size_t kSmbiosEntrySize = 31;
  constexpr char kFirmwareTag[] = "IFE$";

  const void* acpi = FindConfigurationTable(efi::kAcpi20TableGuid);
  if (!acpi) acpi = FindConfigurationTable(efi::kAcpi10TableGuid);
  auto* region = LocateProtocol<LegacyRegionProtocol>();
  if (!acpi || !region || ReadVariableCopy(u"Exitflag", LegacyRegionProtocol::kGuid)) return;
  region->CopyToRegion(acpi, kAlignment, kAcpiPointerSize, &Engine().legacy_acpi_pointer);
  region->CopyToRegion(kFirmwareTag, kAlignment, sizeof(kFirmwareTag), nullptr);
  if (const void* smbios = FindConfigurationTable(kSmbiosTableGuid)) {
    region->CopyToRegion(smbios, kAlignment, kSmbiosEntrySize, nullptr);
  }
}

void ClearLegacyRegion() {
  using board_forms::SetupBytes;
  constexpr uint8_t kCsmEnabled = 1;
  const auto [address, size] = Engine().legacy_acpi_pointer;
  const auto csm = ReadVariableByte(SetupBytes::kCsmState);
  if (address == 0 || csm != kCsmEnabled) return;
  const UnlockedLegacyRegion unlocked;
  for (uint64_t i = 0; i < size; ++i) WriteMmio<uint8_t>(address + i, 0);
}

void RetryLegacyBoot() {
  const auto current = ReadVariableAs<uint16_t>(kBootCurrentName, efi::kGlobalVariableGuid);
  const BootOption* option = current ? FindBootOption(*current) : nullptr;
  if (!option || !BbsTable::Get()) return;
  efi::LegacyBios* bios = LocateLegacyBios();
  for (size_t tried = 1; tried < option->legacy_devices.size(); ++tried) {
    bios->LegacyBoot(bios, option->device_path.Raw(), 0, nullptr);
  }
}
