// The protocols through which a platform adds pictures to the POST screen.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/protocols/post_screen.h"

// Pictures that are drawn with the logo.
struct OemBadgingProtocol {
  static constexpr Guid kGuid = "170E13C0-BF1B-4218-871D-2ABDC6F887BC"_guid;

  // Advances `instance`, and fails when no picture is left. The caller frees the picture.
  Status(EFIAPI* GetImage)(OemBadgingProtocol* self, uint32_t* instance, uint32_t* format,
                           uint8_t** image, size_t* size, Placement* placement, size_t* x,
                           size_t* y);
};

// The picture that one boot-flow condition shows.
struct BootFlowImageProtocol {
  static constexpr Guid kGuid = "8FE545E5-DCA9-4D52-BFCD-8F13E717015F"_guid;

  Status(EFIAPI* OnImageShown)(BootFlowImageProtocol* self);
  // The picture is a BMP file, and stays the platform's.
  Status(EFIAPI* GetImage)(BootFlowImageProtocol* self, size_t* x, size_t* y,
                           const uint8_t** image);
};
