// Console Control: switches the console between showing text and showing graphics.
#pragma once

#include <cstdint>

#include "platform/uefi/types.h"

struct ConsoleControlProtocol {
  static constexpr Guid kGuid = "F42F7782-012E-4C12-9956-49F94304F721"_guid;

  enum class Mode : uint32_t { Text = 0, Graphics = 1 };

  // The last two results are optional.
  Status(EFIAPI* GetMode)(ConsoleControlProtocol* self, Mode* mode, bool* graphics_exists,
                          bool* input_locked);
  Status(EFIAPI* SetMode)(ConsoleControlProtocol* self, Mode mode);
  Status(EFIAPI* LockStdIn)(ConsoleControlProtocol* self, const char16_t* password);
};
