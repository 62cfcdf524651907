// The board's pictures, by image set and id. The operations take no interface argument.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/uefi/types.h"

// The set that holds the pictures of graphical setup.
constexpr Guid kSetupImageSet = "CC5840D2-D8EA-459E-BAF4-349AC710EBBE"_guid;

struct ImageResourceProtocol {
  static constexpr Guid kGuid = "DE97C321-8C29-4AA7-8543-18F4C3949A18"_guid;

  void* reserved[16];
  Status(EFIAPI* OpenSet)(const Guid* set);
  // The encoded picture (PNG, BMP or JPEG) belongs to the protocol and may go at ReleaseSet.
  Status(EFIAPI* GetImage)(const Guid* set, uint16_t id, const void** data, size_t* size);
  Status(EFIAPI* ReleaseSet)(const Guid* set);
  Status(EFIAPI* GetStripFrame)(const Guid* set, uint16_t id, size_t strip_format, size_t frame,
                                const void** data, size_t* size);
};

static_assert(offsetof(ImageResourceProtocol, OpenSet) == 16 * sizeof(void*));
static_assert(sizeof(ImageResourceProtocol) == 20 * sizeof(void*));
