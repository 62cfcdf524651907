/*
 * Emulates a drive's password security with a digest for each kind of password, kept in one
 * variable per port. The constructor loads the digests and, if there is a user password, locks the
 * drive by taking its Block I/O away; Unlock puts that back. Unlock and Disable check passwords
 * through Accepts, while Set and Disable save through Store.
 */
#include "board/security/secured_drive.h"

#include "board/security/sha256.h"
#include "board/support/board_variables.h"
#include "platform/base/debug.h"
#include "platform/base/protocols.h"
#include "platform/base/variables.h"
#include "platform/uefi/storage.h"

namespace {

constexpr Guid kBlockIo2Guid = "A77B2472-E282-4E9F-A245-C2C0E27BBCC1"_guid;

size_t IndexOf(DrivePasswordKind kind) {
  return kind == DrivePasswordKind::User ? 0 : 1;
}

}  // namespace

SecuredDrive::SecuredDrive(efi::Handle disk, uint32_t port, std::u16string_view model_name)
    : HddSecurityProtocol{GetStatus, Set,     Unlock,   Disable,
                          Freeze,    nullptr, GetFlags, Bus::WithDiskInfo},
      disk_(disk),
      variable_name_(Format(u"DriveSecurity%d", port)) {
  model_name.copy(model, std::size(model));
  // Without a stored variable both digests are zero, which means that no password is set.
  digests_ = ReadVariableAs<Digests>(variable_name_, kBoardVariableGuid).value_or(Digests{});
  // Locking comes before the protocols are installed, so that whoever finds them sees the drive in
  // its final state.
  if (Has(DrivePasswordKind::User)) Lock();
  InstallProtocol<HddSecurityProtocol>(disk_, *this);
  InstallProtocol(disk_, kHddSecurityReadyGuid, nullptr);
}

Status EFIAPI SecuredDrive::GetStatus(Self* self, uint16_t* status) {
  // A master password alone does not make security count as enabled.
  const SecuredDrive& drive = Of(self);
  *status = kSupported | (drive.Has(DrivePasswordKind::User) ? kEnabled : 0) |
            (drive.locked_ ? kLocked : 0) | (drive.frozen_ ? kFrozen : 0) |
            (drive.attempts_left_ == 0 ? kAttemptsExpired : 0);
  return Status::Success;
}

Status EFIAPI SecuredDrive::GetFlags(Self* self, uint32_t* flags) {
  *flags = (Of(self).Has(DrivePasswordKind::User) ? kUserPasswordSet : 0) |
           (Of(self).Has(DrivePasswordKind::Master) ? kMasterPasswordSet : 0);
  return Status::Success;
}

Status EFIAPI SecuredDrive::Set(Self* self, DrivePasswordKind kind, const DrivePassword* password,
                                uint16_t) {
  SecuredDrive& drive = Of(self);
  // A new user password does not lock the drive at once, since only the constructor calls Lock.
  if (drive.locked_ || drive.frozen_) return Status::AccessDenied;
  Digests digests = drive.digests_;
  digests[IndexOf(kind)] = Sha256(*password);
  return drive.Store(digests);
}

Status EFIAPI SecuredDrive::Unlock(Self* self, DrivePasswordKind kind,
                                   const DrivePassword* password) {
  SecuredDrive& drive = Of(self);
  if (!drive.Accepts(kind, *password)) return Status::AccessDenied;
  drive.locked_ = false;
  // The exchange empties the list, so a second Unlock installs nothing twice.
  for (const auto& [guid, interface] : std::exchange(drive.withheld_, {})) {
    InstallProtocol(drive.disk_, guid, interface);
  }
  return Status::Success;
}

// The master password turns security off as the user's does, and goes with it.
Status EFIAPI SecuredDrive::Disable(Self* self, DrivePasswordKind kind,
                                    const DrivePassword* password) {
  SecuredDrive& drive = Of(self);
  // A locked drive is refused before the password is looked at, which costs no attempt.
  if (drive.locked_ || !drive.Accepts(kind, *password)) return Status::AccessDenied;
  Digests digests = drive.digests_;
  // For the user's kind both indexes are 0, and the master digest stays.
  digests[IndexOf(DrivePasswordKind::User)] = digests[IndexOf(kind)] = {};
  return drive.Store(digests);
}

Status EFIAPI SecuredDrive::Freeze(Self* self) {
  SecuredDrive& drive = Of(self);
  // A drive is thus never both locked and frozen.
  if (drive.locked_) return Status::AccessDenied;
  drive.frozen_ = true;
  DebugPrint("board: %s is frozen\n", drive.variable_name_);
  return Status::Success;
}

bool SecuredDrive::Has(DrivePasswordKind kind) const {
  return !IsAllZero(digests_[IndexOf(kind)]);
}

bool SecuredDrive::Accepts(DrivePasswordKind kind, const DrivePassword& password) {
  // A right password does not restore the count. After five wrong ones even the right one is
  // refused, for as long as this object lives.
  if (frozen_ || attempts_left_ == 0) return false;
  if (Sha256(password) == digests_[IndexOf(kind)]) return true;
  --attempts_left_;
  return false;
}

Status SecuredDrive::Store(const Digests& digests) {
  const Status status =
      WriteVariable(variable_name_, kBoardVariableGuid, efi::kVariableNvBs, BytesOf(digests));
  // If the write fails, the old passwords stay in force, in memory as in the variable.
  if (!IsError(status)) digests_ = digests;
  return status;
}

void SecuredDrive::Lock() {
  locked_ = true;
  // Drivers that use the disk must let go first, because an interface in use cannot be
  // uninstalled.
  BootServices().DisconnectController(disk_, nullptr, nullptr);
  for (const Guid& guid : {kBlockIo2Guid, efi::BlockIo::kGuid}) {
    void* interface = HandleProtocol<void>(disk_, guid);
    if (interface && !IsError(UninstallProtocol(disk_, guid, interface))) {
      // Only what really came off the handle is remembered for Unlock.
      withheld_.push_back({guid, interface});
    }
  }
}
