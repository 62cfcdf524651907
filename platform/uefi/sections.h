// The firmware's decoders for the compressed and the GUID-defined sections of firmware files.
#pragma once

#include "platform/uefi/types.h"

namespace efi {

struct Decompress {
  static constexpr Guid kGuid = "D8117CFE-94A6-11D4-9A3A-0090273FC14D"_guid;

  Status(EFIAPI* GetInfo)(Decompress* self, const void* source, uint32_t source_size,
                          uint32_t* decoded_size, uint32_t* scratch_size);
  Status(EFIAPI* Decode)(Decompress* self, const void* source, uint32_t source_size, void* decoded,
                         uint32_t decoded_size, void* scratch, uint32_t scratch_size);
};

// Installed under the GUID of the sections that it reads. The result is a pool buffer.
struct GuidedSectionExtraction {
  Status(EFIAPI* ExtractSection)(GuidedSectionExtraction* self, const void* section, void** buffer,
                                 size_t* size, uint32_t* authentication);
};

}  // namespace efi
