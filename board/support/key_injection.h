// Lets a board module, such as an on-screen keyboard, type into the console input.
#pragma once

#include "platform/uefi/console.h"

// Installed with the console, after the drivers that do not wait for the devices have started.
struct KeyInjectionProtocol {
  static constexpr Guid kGuid = "A41F6C03-27DB-4E95-8B6A-D90C5372E1B4"_guid;

  // The key is read before any from a keyboard. OutOfResources when too many wait already.
  Status(EFIAPI* InjectKey)(const efi::KeyData* key);
};
