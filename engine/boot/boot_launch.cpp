#include "engine/boot/boot_launch.h"

#include <utility>

#include "engine/base/hooks.h"
#include "engine/base/post_protocol.h"
#include "engine/boot/bbs_table.h"
#include "engine/boot/boot_devices.h"
#include "engine/boot/boot_flow.h"
#include "engine/boot/boot_names.h"
#include "engine/boot/legacy_priorities.h"
#include "engine/health/driver_health.h"
#include "engine/post/logo_screen_state.h"
#include "engine/post/post_keys.h"
#include "engine/post/post_screen.h"
#include "engine/post/text_screen.h"
#include "engine/security/hdd_security.h"
#include "engine/strings/hii_strings.h"
#include "platform/base/debug.h"
#include "platform/base/events.h"
#include "platform/base/protocols.h"
#include "platform/base/scope.h"
#include "platform/base/variables.h"
#include "platform/uefi/file_system.h"
#include "platform/uefi/firmware_volume.h"
#include "platform/uefi/loaded_image.h"
#include "platform/uefi/storage.h"

namespace {

constexpr Guid kAfterBootEvent = "8C12A959-70BC-4362-B437-B80514A1916E"_guid;
constexpr Guid kShellProtocols[] = {"47C7B223-C42A-11D2-8E57-00A0C969723B"_guid,
                                    "6302D008-7F9B-4F30-87AC-60C9FEF5DA4E"_guid};

constexpr uint32_t kProgressReadyToBoot = 0x03051001;
constexpr uint32_t kErrorLoadFailed = 0x03051002;
constexpr uint32_t kErrorStartFailed = 0x03051003;

void ReportFailure(uint32_t code) {
  ReportStatusCode(efi::kErrorCode | efi::kErrorMajor, code);
}

void CloseShellWatches() {
  for (efi::Event& watch : Engine().shell_watches) CloseEventAndClear(watch);
}

// A shell wants a text screen without our logo.
void EFIAPI OnShellProtocolInstalled(efi::Event, void*) {
  constexpr size_t kShellTextMode = 3;
  CloseShellWatches();
  EraseLogo();
  ClearConsole();
  ShowCursor(true);
  if (auto* console = SystemTable().console_out) console->SetMode(console, kShellTextMode);
}

void WatchShellProtocols() {
  CloseShellWatches();
  for (size_t i = 0; i < std::size(kShellProtocols); ++i) {
    WatchProtocol(Engine().shell_watches[i], kShellProtocols[i], OnShellProtocolInstalled);
  }
}

void ShowSecureBootMessage() {
  SelectTextMode();
  ClearTextScreen();
  const uint16_t ok = Token(StringId::Ok);
  uint8_t selection = 0;
  PostScreen().ShowPostMessageBoxEx(EngineString(StringId::SecureBootViolation).c_str(),
                                    EngineString(StringId::SecureBootViolationText).c_str(),
                                    nullptr, MessageBoxStyle::Critical, MessageBoxType::Options,
                                    &ok, 1, nullptr, 0, &selection, nullptr);
}

void ShowSecurityViolation(Status status) {
  if (status != Status::SecurityViolation && status != Status::AccessDenied) return;
  const PostPhase::Scoped phase(Engine().post_status, PostStatus::InSetup);
  ShowSecureBootMessage();
  ClearBgrtDisplayed();
}

Status LoadOrExplain(const DevicePath& path, efi::Handle& image) {
  const Status status = LoadBootImage(path, image);
  ShowSecurityViolation(status);
  return status;
}

// Reading a block makes the driver notice that the medium has changed.
void ProbeMedium(efi::Handle volume) {
  auto* disk = HandleProtocol<efi::BlockIo>(volume);
  if (!disk) return;
  if (const auto block = PoolBuffer::Allocate(disk->media->block_size)) {
    disk->ReadBlocks(disk, disk->media->media_id, 0, block->size(), block->data());
  }
}

Status LoadBootTarget(const DevicePath& given, efi::Handle& image) {
  const DevicePath path = ExpandHardDrivePath(given).value_or(given);
  Status status = LoadOrExplain(path, image);
  if (IsError(status) && !IsError(RepairBootDeviceController(path))) {
    // The user has read once already why an image is refused.
    const Status refusal = std::exchange(status, LoadBootImage(path, image));
    if (status != refusal) ShowSecurityViolation(status);
  }
  if (!IsError(status)) return status;

  // A path that names only a device stands for the standard loader on it.
  efi::Handle volume = FindRemovableUsbLoader(path);
  if (!volume) {
    const auto located = LocateDevice(efi::SimpleFileSystem::kGuid, path);
    if (!located) return Status::NotFound;
    if (!located->remaining.Empty()) return status;
    volume = located->handle;
  }
  const auto loader = BuildFileDevicePath(volume, kRemovableMediaLoader);
  if (!loader) return Status::NotFound;
  ProbeMedium(volume);
  return LoadOrExplain(*loader, image);
}

void PrepareForImage() {
  DispatchHook(Hooks().before_boot, CancelBootKeyTimer);
  if (const auto saved = LogoScreen().saved_resolution) RestoreGraphicsResolution(*saved);
  SignalNamedEvent(kBeforeBootEvent);
  WatchShellProtocols();
}

void PrepareForLegacyBoot() {
  DispatchHook(Hooks().before_legacy_boot);
  RemoveBootGraphicsTable();
}

Status StartBootImage(efi::Handle image, Bytes optional_data) {
  ShowCursor(false);
  if (auto* loaded = HandleProtocol<efi::LoadedImage>(image)) {
    loaded->load_options = optional_data.empty() ? nullptr : optional_data.data();
    loaded->load_options_size = static_cast<uint32_t>(optional_data.size());
  }
  PrepareForImage();
  const Status status = BootServices().StartImage(image, nullptr, nullptr);
  CloseShellWatches();
  DispatchHook(Hooks().after_boot);
  SignalNamedEvent(kAfterBootEvent);
  EraseLogo();
  return status;
}

Status BootEfi(const DevicePath& path, ByteView optional_data, bool report) {
  const LoweredTpl application_level;
  efi::Handle image = nullptr;
  Status status = LoadBootTarget(path, image);
  if (IsError(status)) {
    if (report) ReportFailure(kErrorLoadFailed);
    return status;
  }
  status = StartBootImage(image, ToVector(optional_data));
  if (IsError(status)) {
    if (report) ReportFailure(kErrorStartFailed);
    ShowCursor(false);
    ClearConsole(kWhiteOnBlack);
    MarkAllRowsDirty();
  }
  return status;
}

Status BootLegacy(const DevicePath& path) {
  using Mode = ConsoleControlProtocol::Mode;
  auto* control = LocateProtocol<ConsoleControlProtocol>();
  Mode mode = Mode::Text;
  if (control) control->GetMode(control, &mode, nullptr, nullptr);
  if (mode != Mode::Text) {
    SetConsoleMode(Mode::Text);
    ClearBgrtDisplayed();
  }
  PrepareForLegacyBoot();
  efi::LegacyBios* bios = LocateLegacyBios();
  const Status status = bios ? bios->LegacyBoot(bios, path.Raw(), 0, nullptr) : Status::NotFound;
  if (status == Status::SecurityViolation) ShowSecureBootMessage();
  DispatchHook(Hooks().after_legacy_boot);
  SignalNamedEvent(kAfterBootEvent);
  return status;
}

Status BootThroughPlatform(bool legacy) {
  if (legacy) {
    PrepareForLegacyBoot();
  } else {
    PrepareForImage();
  }
  auto* platform = LocateProtocol<PlatformBootProtocol>();
  const Status status = platform ? platform->Boot() : Status::Unsupported;
  SignalNamedEvent(kAfterBootEvent);
  return status;
}

// Takes a copy: the image may enter setup, where the option can be deleted.
Status LaunchAsCurrent(BootOption option) {
  WriteVariable(kBootCurrentName, efi::kGlobalVariableGuid, efi::kVariableBsRt,
                BytesOf(option.number));
  const Status status = LaunchBootDevicePath(option.device_path, option.optional_data, true);
  DeleteVariable(kBootCurrentName, efi::kGlobalVariableGuid);
  return status;
}

// Tries the file at `tail` on each handle that has the protocol, until one returns success.
Status LaunchFromEach(const Guid& protocol, const DevicePath& tail) {
  Status status = Status::Unsupported;
  for (const efi::Handle handle : LocateHandles(protocol)) {
    auto path = DevicePath::OfHandle(handle);
    if (!path) continue;
    status = LaunchBootDevicePath(path->Append(tail), {}, false);
    if (!IsError(status)) break;
  }
  return status;
}

}  // namespace

Status LaunchBootDevicePath(const DevicePath& path, ByteView optional_data, bool report) {
  // A boot that returns gives the phase back; one that fails on the way stays in it.
  const PostStatus previous = Engine().post_status;
  Engine().post_status.Enter(PostStatus::Booting);
  Status status = SignalEventGroup(efi::kReadyToBootEventGroup);
  if (IsError(status)) return status;
  ReportProgressCode(kProgressReadyToBoot);
  FreezeHddSecurity();

  const bool legacy = path.Leading(efi::NodeKind::Bbs).has_value();
  if (ReadBootFlowVariable() == BootFlowCondition::PlatformBoot) return BootThroughPlatform(legacy);
  SetTextScreenSize(kMaxTextColumns, kMaxTextRows);
  status = legacy ? BootLegacy(path) : BootEfi(path, optional_data, report);
  Engine().post_status.Enter(previous);
  return status;
}

Status LaunchBootOption(uint16_t number, std::span<const uint16_t> order) {
  const BootOption* option = FindBootOption(number);
  if (!option) return Status::NotFound;
  if (ReadBootFlowVariable() != BootFlowCondition::PlatformBoot) PrepareLegacyBoot(*option, order);
  return LaunchAsCurrent(*option);
}

Status LaunchBootMenuItem(uint16_t item) {
  DispatchHook(Hooks().boot_menu_boot);
  if (LoadOptions().boot.options.empty()) return Status::NotFound;
  const auto found = FindBootMenuItem(item, BootMenuOrder::Discovery);
  if (!found) return Status::OutOfResources;
  const BootOption& option = *found->option;
  if (option.IsLegacy() && IsError(PrioritizeLegacyDevice(option, found->legacy_position))) {
    return Status::Unsupported;
  }
  efi::Handle marker = nullptr;
  InstallProtocol(marker, kBootMenuBootMarker, nullptr);
  const Status status = LaunchAsCurrent(option);
  UninstallProtocol(marker, kBootMenuBootMarker, nullptr);
  return status;
}

Status LaunchFirmwareFile(const Guid& file) {
  return LaunchFromEach(efi::FirmwareVolume2::kGuid,
                        DevicePath().Append(efi::NodeKind::FirmwareFile, BytesOf(file)));
}

Status LaunchFilePath(std::u16string_view path) {
  return LaunchFromEach(efi::SimpleFileSystem::kGuid, DevicePath().AppendFile(path));
}
