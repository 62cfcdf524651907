// The list of drives with ATA security, and the commands that carry a password to one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/bytes.h"
#include "platform/protocols/hdd_security.h"

// A password in the form that drives take. It wipes itself.
struct WipedDrivePassword {
  ~WipedDrivePassword() { Wipe(bytes); }
  void Assign(std::u16string_view typed);

  DrivePassword bytes{};
};

struct HddSecurityDevice {
  // Nothing when the drive does not answer.
  std::optional<uint16_t> SecurityStatus() const;
  std::optional<uint32_t> PasswordFlags() const;

  efi::Handle handle = nullptr;
  HddSecurityProtocol* security = nullptr;
  std::u16string name;      // As the prompt and setup show it.
  uint16_t name_token = 0;  // See DriveNameToken.
  bool locked = false;
  bool handled = false;  // POST has asked for its password, or the master password unlocked it.
  WipedDrivePassword password;  // The one that unlocked it; removing the password needs it.
};

struct HddSecurityState {
  std::vector<HddSecurityDevice> drives;
  std::vector<efi::Handle> handles;  // What the list was built from.
  uint16_t selected = 0;
  bool frozen = false;
  efi::Event watch = nullptr;
};

HddSecurityState& SecuredDrives();

// The token of the drive's name in the engine's package, made when it is first shown: writing a
// string costs as much as the package is long, and a boot that asks for no password shows none.
uint16_t DriveNameToken(HddSecurityDevice& drive);

// Brings the list up to date and returns its length. The drives that stay keep their state.
uint16_t BuildHddSecurityList();
// Null without such a drive.
HddSecurityDevice* GetHddSecurityDevice(uint16_t index);

// AccessDenied when the drive refuses the password.
Status UnlockDrive(std::u16string_view password, HddSecurityDevice& drive, DrivePasswordKind kind);
// An empty password removes it. True when the drive accepted the change.
bool SetDrivePassword(uint16_t index, std::u16string_view password, DrivePasswordKind kind);
