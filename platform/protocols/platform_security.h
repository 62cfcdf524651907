// The platform's hash service, and what its TPM 2 driver knows.
#pragma once

#include "platform/uefi/types.h"

struct PlatformHashProtocol {
  static constexpr Guid kGuid = "5F87BA17-957D-433D-9E15-C0E7C8798899"_guid;
  static constexpr Guid kSha256 = "51AA59DE-FDF2-4EA3-BC63-875FB7842EE9"_guid;

  void* reserved[2];
  // One digest over `count` runs of bytes.
  Status(EFIAPI* Hash)(PlatformHashProtocol* self, const Guid* algorithm, size_t count,
                       const uint8_t* const* data, const size_t* sizes, uint8_t* digest);
};
static_assert(offsetof(PlatformHashProtocol, Hash) == 16);

// Setup copies these into its "Setup" variable without knowing what they mean.
struct Tpm2DataProtocol {
  static constexpr Guid kGuid = "BB6CBEFF-E072-40D2-A6EB-BAB75BDE87E7"_guid;

  uint8_t settings[0x18];
  uint32_t active_pcr_banks;
};
