// The platform's keyboard protocol, whose records also tell the position of a key.
#pragma once

#include "platform/base/keys.h"

struct KeyCodeInputProtocol {
  static constexpr Guid kGuid = "0ADFB62D-FF74-484C-8944-F85C4BEA87A8"_guid;

  Status(EFIAPI* Reset)(KeyCodeInputProtocol* self, bool extended_verification);
  // Fails when no key waits.
  Status(EFIAPI* ReadKey)(KeyCodeInputProtocol* self, KeyRecord* key);
  efi::Event wait_for_key;
};
