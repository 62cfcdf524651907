// The protocols through which a platform takes part in the POST screen.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/uefi/types.h"

// Lets the platform skip the POST password prompt.
struct PasswordRequestProtocol {
  static constexpr Guid kGuid = "0302CB4F-AF05-4A16-99A9-31ADCF870890"_guid;

  uint8_t skip_prompt;
  uint8_t reserved[68];
  uint8_t force_prompt;  // 1 overrides skip_prompt.
};
static_assert(offsetof(PasswordRequestProtocol, force_prompt) == 69);

// Asks for a reset as soon as the logo is up.
struct ResetRequestProtocol {
  static constexpr Guid kGuid = "6CECD5BB-28B5-479A-9532-699B9A0912DE"_guid;

  uint8_t requested;
  uint8_t reset_type;
};

// Polls the platform's own hot keys.
struct PostKeyProtocol {
  static constexpr Guid kGuid = "C7D5F90C-142D-4378-9CEA-50999C883913"_guid;

  void* reserved;
  Status(EFIAPI* CheckKeys)(PostKeyProtocol* self, size_t reserved);
};
