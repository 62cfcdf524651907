// Letter case and pattern matching in the platform's languages.
#pragma once

#include <cstdint>

#include "platform/uefi/types.h"

namespace efi {

struct UnicodeCollation {
  static constexpr Guid kGuid = "A4C751FC-23AE-4C3E-92E9-4964CF63F349"_guid;
  // The same table; only the notation of `supported_languages` differs.
  static constexpr Guid kFirstVersionGuid = "1D85CD7F-F43D-11D2-9A0C-0090273FC14D"_guid;

  void* StriColl;
  bool(EFIAPI* MetaiMatch)(UnicodeCollation* self, const char16_t* text, const char16_t* pattern);
  void(EFIAPI* StrLwr)(UnicodeCollation* self, char16_t* text);
  void(EFIAPI* StrUpr)(UnicodeCollation* self, char16_t* text);
  void* FatToStr;
  void* StrToFat;
  const char* supported_languages;
};
static_assert(sizeof(UnicodeCollation) == 56);

}  // namespace efi
