#include "engine/security/hdd_list.h"

#include <algorithm>

#include "engine/model/messages.h"
#include "engine/strings/hii_strings.h"
#include "engine/strings/string_tokens.h"
#include "platform/base/device_path.h"
#include "platform/base/format.h"
#include "platform/base/protocols.h"
#include "platform/base/text.h"
#include "platform/uefi/storage.h"

namespace {

std::u16string GetDriveModelName(const HddSecurityProtocol& security) {
  const std::u16string model = Ucs2FromBytes(BytesOf(security.model));
  return model.substr(0, model.find_last_not_of(u' ') + 1);
}

// Nothing for a drive that should tell its port and has no Disk Info.
std::optional<std::u16string> DisplayName(const HddSecurityDevice& drive, size_t position) {
  const std::u16string model = GetDriveModelName(*drive.security);
  if (drive.security->bus == HddSecurityProtocol::Bus::NamedByModel) return model;
  if (drive.security->bus == HddSecurityProtocol::Bus::WithDiskInfo) {
    auto* disk = HandleProtocol<efi::DiskInfo>(drive.handle);
    if (!disk) return std::nullopt;
    uint32_t port = 0;
    uint32_t device = 0;
    if (!IsError(disk->WhichIde(disk, &port, &device))) return Format(u"P%d:%s", port, model);
  }
  return Format(u"%s%d:%s", EngineString(StringId::DriveWithoutPort), position, model);
}

std::optional<HddSecurityDevice> ExamineDrive(efi::Handle handle, size_t position) {
  HddSecurityDevice drive{handle, HandleProtocol<HddSecurityProtocol>(handle)};
  const auto path = DevicePath::OfHandle(handle);
  if (!drive.security || !path || !path->Find(efi::NodeKind::Pci)) return std::nullopt;
  const auto status = drive.SecurityStatus();
  const auto name = DisplayName(drive, position);
  if (!status || !name) return std::nullopt;
  drive.locked = (*status & HddSecurityProtocol::kLocked) != 0;
  drive.name = *name;
  return drive;
}

}  // namespace

void WipedDrivePassword::Assign(std::u16string_view typed) {
  for (size_t i = 0; i < bytes.size(); ++i) {
    bytes[i] = i < typed.size() ? static_cast<uint8_t>(UpcaseAscii(typed[i])) : 0;
  }
}

std::optional<uint16_t> HddSecurityDevice::SecurityStatus() const {
  uint16_t status = 0;
  if (IsError(security->ReturnSecurityStatus(security, &status))) return std::nullopt;
  return status;
}

std::optional<uint32_t> HddSecurityDevice::PasswordFlags() const {
  uint32_t flags = 0;
  if (IsError(security->ReturnIdePasswordFlags(security, &flags))) return std::nullopt;
  return flags;
}

HddSecurityState& SecuredDrives() {
  static HddSecurityState state;
  return state;
}

uint16_t DriveNameToken(HddSecurityDevice& drive) {
  if (drive.name_token == 0) drive.name_token = InternString(kEnginePackage, drive.name);
  return drive.name_token;
}

uint16_t BuildHddSecurityList() {
  HddSecurityState& state = SecuredDrives();
  std::vector<efi::Handle> handles = LocateHandles(HddSecurityProtocol::kGuid);
  if (handles != state.handles) {
    std::vector<HddSecurityDevice> drives;
    for (const efi::Handle handle : handles) {
      const auto known = std::ranges::find(state.drives, handle, &HddSecurityDevice::handle);
      if (known != state.drives.end()) {
        drives.push_back(*known);
      } else if (const auto drive = ExamineDrive(handle, drives.size())) {
        drives.push_back(*drive);
      }
    }
    state.drives = std::move(drives);
    state.handles = std::move(handles);
  }
  return static_cast<uint16_t>(state.drives.size());
}

HddSecurityDevice* GetHddSecurityDevice(uint16_t index) {
  return index < BuildHddSecurityList() ? &SecuredDrives().drives[index] : nullptr;
}

Status UnlockDrive(std::u16string_view password, HddSecurityDevice& drive, DrivePasswordKind kind) {
  WipedDrivePassword offered;
  offered.Assign(password);
  if (IsError(drive.security->SecurityUnlockPassword(drive.security, kind, &offered.bytes))) {
    return Status::AccessDenied;
  }
  drive.password.Assign(password);
  drive.locked = false;
  if (kind == DrivePasswordKind::Master) drive.handled = true;
  return Status::Success;
}

bool SetDrivePassword(uint16_t index, std::u16string_view password, DrivePasswordKind kind) {
  HddSecurityDevice* drive = GetHddSecurityDevice(index);
  if (!drive) {
    ShowNotice(u"", EngineString(StringId::DrivePasswordUnsupported));
    return false;
  }
  const auto status = drive->SecurityStatus();
  if (!status || (*status & HddSecurityProtocol::kLocked)) return false;

  HddSecurityProtocol* security = drive->security;
  if (password.empty()) {
    return !IsError(security->SecurityDisablePassword(security, kind, &drive->password.bytes));
  }
  WipedDrivePassword chosen;
  chosen.Assign(password);
  return !IsError(security->SecuritySetPassword(security, kind, &chosen.bytes, 0));
}
