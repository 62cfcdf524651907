// The ATA security feature set, which the emulated disks lack. What a real drive keeps on its
// platters is a variable here, and it holds only digests of the passwords.
#pragma once

#include <string>
#include <vector>

#include "platform/protocols/hdd_security.h"

class SecuredDrive : public HddSecurityProtocol {
 public:
  // Installs itself on the disk's handle. A drive with a user password starts locked, and its
  // Block I/O is taken off the handle until it is unlocked.
  SecuredDrive(efi::Handle disk, uint32_t port, std::u16string_view model_name);
  SecuredDrive(const SecuredDrive&) = delete;
  SecuredDrive& operator=(const SecuredDrive&) = delete;

 private:
  using Digest = std::array<uint8_t, 32>;
  // By kind of password; all zero when it is not set.
  using Digests = std::array<Digest, 2>;

  struct WithheldProtocol {
    Guid guid;
    void* interface;
  };

  static SecuredDrive& Of(Self* self) { return *static_cast<SecuredDrive*>(self); }
  static Status EFIAPI GetStatus(Self* self, uint16_t* status);
  static Status EFIAPI GetFlags(Self* self, uint32_t* flags);
  static Status EFIAPI Set(Self* self, DrivePasswordKind kind, const DrivePassword* password,
                           uint16_t revision);
  static Status EFIAPI Unlock(Self* self, DrivePasswordKind kind, const DrivePassword* password);
  static Status EFIAPI Disable(Self* self, DrivePasswordKind kind, const DrivePassword* password);
  static Status EFIAPI Freeze(Self* self);

  bool Has(DrivePasswordKind kind) const;
  // A wrong password costs an attempt.
  bool Accepts(DrivePasswordKind kind, const DrivePassword& password);
  Status Store(const Digests& digests);
  void Lock();

  efi::Handle disk_;
  std::u16string variable_name_;
  Digests digests_{};
  std::vector<WithheldProtocol> withheld_;
  int attempts_left_ = 5;
  bool locked_ = false;
  bool frozen_ = false;
};
