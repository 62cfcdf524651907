#include "engine/security/hdd_security.h"

#include "engine/base/board_forms.h"
#include "engine/base/model.h"
#include "engine/base/text_application.h"
#include "engine/base/value_cache.h"
#include "engine/security/hdd_list.h"
#include "engine/security/hdd_prompt.h"
#include "platform/base/events.h"
#include "platform/base/protocols.h"
#include "platform/base/variables.h"
#include "platform/protocols/engine_variables.h"

namespace {

// "IDESecDev": the number of drives and the state of the selected one, for the forms.
struct DriveStatus {
  static constexpr const char16_t* kName = board_forms::IDESecDevBytes::kName;
  static constexpr Guid kGuid = board_forms::IDESecDevBytes::kGuid;

  uint16_t drive_count;
  uint16_t supported;
  uint16_t enabled;
  uint16_t locked;
  uint16_t frozen;
  uint16_t user_password_set;
  uint16_t master_password_set;
  uint16_t offer_master_password;
  uint16_t show_master_password_set;
  // The places of the two questions. They stay zero: a password goes to the drive alone.
  uint8_t user_password[64];
  uint8_t master_password[64];
};
// The forms show the fields where the record keeps them.
using board_forms::IDESecDevBytes;
static_assert(sizeof(DriveStatus) == IDESecDevBytes::kSize);
static_assert(offsetof(DriveStatus, drive_count) == IDESecDevBytes::kSecuredDriveCount.offset);
static_assert(offsetof(DriveStatus, supported) == IDESecDevBytes::kDriveSupported.offset);
static_assert(offsetof(DriveStatus, enabled) == IDESecDevBytes::kDriveEnabled.offset);
static_assert(offsetof(DriveStatus, locked) == IDESecDevBytes::kDriveLocked.offset);
static_assert(offsetof(DriveStatus, frozen) == IDESecDevBytes::kDriveFrozen.offset);
static_assert(offsetof(DriveStatus, user_password_set) == IDESecDevBytes::kDriveUserSet.offset);
static_assert(offsetof(DriveStatus, master_password_set) == IDESecDevBytes::kDriveMasterSet.offset);
static_assert(offsetof(DriveStatus, user_password) == IDESecDevBytes::kDriveUserPassword.offset &&
              sizeof(DriveStatus::user_password) == IDESecDevBytes::kDriveUserPassword.size);
static_assert(offsetof(DriveStatus, master_password) ==
                  IDESecDevBytes::kDriveMasterPassword.offset &&
              sizeof(DriveStatus::master_password) == IDESecDevBytes::kDriveMasterPassword.size);

constexpr auto kShowMasterPasswordItem =
    board_forms::SIBoardItemControlBytes::kMasterPasswordStatus;

DriveStatus ToDriveStatus(ByteView bytes) {
  DriveStatus status;
  CopyPadded(MutableBytesOf(status), bytes);
  return status;
}

void Store(const DriveStatus& status) {
  WriteVariable(DriveStatus::kName, DriveStatus::kGuid, efi::kVariableBootServiceAccess,
                BytesOf(status));
}

void SelectDrive(DriveStatus& status, uint16_t index) {
  using Security = HddSecurityProtocol;
  SecuredDrives().selected = index;
  const HddSecurityDevice* drive = GetHddSecurityDevice(index);
  if (!drive) return;
  const uint16_t bits = drive->SecurityStatus().value_or(0);
  status.supported = (bits & Security::kSupported) != 0;
  status.enabled = (bits & Security::kEnabled) != 0;
  status.locked = (bits & Security::kLocked) != 0;
  status.frozen = (bits & Security::kFrozen) != 0;

  const auto flags = drive->PasswordFlags();
  if (!flags) return;
  status.user_password_set = (*flags & Security::kUserPasswordSet) != 0;
  status.master_password_set = (*flags & Security::kMasterPasswordSet) != 0;
  status.offer_master_password = status.locked || drive->handled || !status.user_password_set;
  if (ReadVariableByte(kBoardItemControlName, kBoardItemControlGuid, kShowMasterPasswordItem) ==
      1) {
    status.show_master_password_set = status.master_password_set;
  }
}

DrivePasswordKind KindOf(const ControlRecord& control) {
  return control.value_offset == offsetof(DriveStatus, user_password) ? DrivePasswordKind::User
                                                                      : DrivePasswordKind::Master;
}

void AnnouncePasswordsVerified() {
  const std::vector<efi::Handle> carriers = LocateHandles(kHddPasswordsVerifiedGuid);
  if (carriers.empty()) {
    efi::Handle handle = nullptr;
    InstallProtocol(handle, kHddPasswordsVerifiedGuid, nullptr);
    return;
  }
  BootServices().ReinstallProtocolInterface(carriers[0], &kHddPasswordsVerifiedGuid, nullptr,
                                            nullptr);
}

void EFIAPI OnHddSecurityNotify(efi::Event, void*) {
  // When drives have arrived the status is written below, so only without them does it need to be
  // created here: each write costs the firmware a search of its store.
  const bool stored = ReadVariableCopy(DriveStatus::kName, DriveStatus::kGuid).has_value();
  std::vector<efi::Handle> arrivals = LocateHandles(kHddSecurityReadyGuid);
  std::erase_if(arrivals, [](efi::Handle h) { return HasProtocol(h, kHddSecurityCheckedGuid); });
  if (arrivals.empty()) {
    if (!stored) Store({});
    return;
  }

  RunHddPasswordPrompts();
  Store({.drive_count = BuildHddSecurityList()});
  // A drive that was locked has no file systems yet.
  for (const efi::Handle drive : std::vector(SecuredDrives().handles)) {
    BootServices().ConnectController(drive, nullptr, nullptr, true);
  }
  for (efi::Handle handle : arrivals) InstallProtocol(handle, kHddSecurityCheckedGuid, nullptr);
  AnnouncePasswordsVerified();
}

}  // namespace

bool WatchHddSecurity() {
  efi::Event& watch = SecuredDrives().watch;
  if (!watch) WatchProtocol(watch, kHddSecurityReadyGuid, OnHddSecurityNotify);
  if (watch) BootServices().SignalEvent(watch);
  return false;  // The prompts put the screen back themselves.
}

void FreezeHddSecurity() {
  HddSecurityState& state = SecuredDrives();
  for (HddSecurityDevice& drive : state.drives) Wipe(drive.password.bytes);
  if (state.frozen) return;
  for (const efi::Handle handle : LocateHandles(HddSecurityProtocol::kGuid)) {
    auto* security = HandleProtocol<HddSecurityProtocol>(handle);
    if (security && !IsError(security->SecurityFreezeLock(security))) state.frozen = true;
  }
}

void UpdateHddSecurityStatus(std::span<uint8_t> bytes, uint16_t drive) {
  DriveStatus status = ToDriveStatus(bytes);
  SelectDrive(status, drive);
  CopyPadded(bytes, BytesOf(status));
}

void RefreshHddSecurityStatus() {
  if (!GetVariableRecord(VariableIndex::DriveSecurity)) return;
  DriveStatus status = ToDriveStatus(CopyCacheEntry(VariableIndex::DriveSecurity));
  SelectDrive(status, SecuredDrives().selected);
  SetQuestionValue(VariableIndex::DriveSecurity, 0, BytesOf(status));
  RequestTextApplicationRedraw();
}

uint16_t UpdateIdeSecDevVariable(uint16_t drive) {
  DriveStatus status =
      ToDriveStatus(ReadVariableCopy(DriveStatus::kName, DriveStatus::kGuid).value_or(Bytes()));
  SelectDrive(status, drive);
  Store(status);
  HddSecurityDevice* device = GetHddSecurityDevice(drive);
  return device ? DriveNameToken(*device) : 0;
}

Status UnlockHddPassword(const ControlRecord& control, std::optional<std::u16string_view> password,
                         bool commit) {
  const Bytes cached = CopyCacheEntry(VariableIndex::DriveSecurity);
  if (cached.empty()) return Status::NotFound;
  const DriveStatus status = ToDriveStatus(cached);
  const DrivePasswordKind kind = KindOf(control);
  if (!status.enabled || (kind == DrivePasswordKind::Master && !status.master_password_set)) {
    return Status::Unsupported;
  }
  if (!commit || !password) return Status::Success;
  HddSecurityDevice* drive = GetHddSecurityDevice(SecuredDrives().selected);
  return drive && !IsError(UnlockDrive(*password, *drive, kind)) ? Status::Success
                                                                 : Status::Unsupported;
}

Status SetHddPassword(const ControlRecord& control, std::u16string_view password) {
  if (control.variable_index != VariableIndex::DriveSecurity) return Status::Unsupported;
  const bool accepted = SetDrivePassword(SecuredDrives().selected, password, KindOf(control));
  return accepted ? Status::Success : Status::AccessDenied;
}
