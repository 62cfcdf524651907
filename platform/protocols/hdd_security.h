// The ATA security feature set of one drive, on the drive's handle.
#pragma once

#include <array>

#include "platform/uefi/types.h"

// A storage driver installs this, with a null interface, once its drives can be asked.
inline constexpr Guid kHddSecurityReadyGuid = "AD77AE29-4C20-4FDD-8504-8176619B676A"_guid;
// Setup's answers, both with a null interface: the first on each handle that carries the GUID
// above, the second whenever it has dealt with new drives.
inline constexpr Guid kHddSecurityCheckedGuid = "1FD29BE6-70D0-42A4-A6E7-E5D10E6AC376"_guid;
inline constexpr Guid kHddPasswordsVerifiedGuid = "6DE538E4-E391-4881-806C-C8F966FBEE35"_guid;

// ASCII, padded with NULs.
using DrivePassword = std::array<uint8_t, 32>;
enum class DrivePasswordKind : uint16_t { User = 0, Master = 1 };

struct HddSecurityProtocol {
  static constexpr Guid kGuid = "F4F63529-281E-4040-A313-C1D6766384BE"_guid;

  // The bits of the security status.
  static constexpr uint16_t kSupported = 0x01;
  static constexpr uint16_t kEnabled = 0x02;
  static constexpr uint16_t kLocked = 0x04;
  static constexpr uint16_t kFrozen = 0x08;
  static constexpr uint16_t kAttemptsExpired = 0x10;
  // The bits of the password flags.
  static constexpr uint32_t kMasterPasswordSet = 1 << 16;
  static constexpr uint32_t kUserPasswordSet = 1 << 17;

  enum class Bus : uint32_t {
    Other = 0,
    WithDiskInfo = 1,  // The handle's Disk Info gives the port.
    NamedByModel = 2,
  };

  using Self = HddSecurityProtocol;
  Status(EFIAPI* ReturnSecurityStatus)(Self* self, uint16_t* status);
  Status(EFIAPI* SecuritySetPassword)(Self* self, DrivePasswordKind kind,
                                      const DrivePassword* password, uint16_t revision);
  Status(EFIAPI* SecurityUnlockPassword)(Self* self, DrivePasswordKind kind,
                                         const DrivePassword* password);
  Status(EFIAPI* SecurityDisablePassword)(Self* self, DrivePasswordKind kind,
                                          const DrivePassword* password);
  Status(EFIAPI* SecurityFreezeLock)(Self* self);
  void* reserved;
  Status(EFIAPI* ReturnIdePasswordFlags)(Self* self, uint32_t* flags);
  Bus bus;
  char16_t model[40];  // Padded with blanks or NULs.
};
static_assert(offsetof(HddSecurityProtocol, bus) == 56);
