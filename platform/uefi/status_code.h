// Status codes: progress, errors and debug text, reported to whoever listens.
#pragma once

#include "platform/uefi/types.h"

namespace efi {

inline constexpr uint32_t kProgressCode = 1;
inline constexpr uint32_t kErrorCode = 2;
inline constexpr uint32_t kDebugCode = 3;
inline constexpr uint32_t kStatusCodeTypeMask = 0xFF;
inline constexpr uint32_t kErrorMinor = 0x40000000;
inline constexpr uint32_t kErrorMajor = 0x80000000;

// `size` bytes of data follow the header.
struct StatusCodeData {
  uint16_t header_size;
  uint16_t size;
  Guid type;
};
static_assert(sizeof(StatusCodeData) == 20);

struct StatusCodeString {
  static constexpr Guid kDataType = "92D11080-496F-4D95-BE7E-037488382B0A"_guid;
  static constexpr uint32_t kAscii = 0;

  StatusCodeData header;
  uint32_t string_type;
  const char* text;
  uint64_t unused;  // The other half of the form that names an HII string.
};
static_assert(sizeof(StatusCodeString) == 40);

struct StatusCodeReporter {
  static constexpr Guid kGuid = "D2B2B828-0826-48A7-B3DF-983C006024F0"_guid;

  Status(EFIAPI* ReportStatusCode)(uint32_t type, uint32_t value, uint32_t instance,
                                   const Guid* caller, const StatusCodeData* data);
};

using StatusCodeListener = Status(EFIAPI*)(uint32_t type, uint32_t value, uint32_t instance,
                                           const Guid* caller, const StatusCodeData* data);

struct StatusCodeRouter {
  static constexpr Guid kGuid = "86212936-0E76-41C8-A03A-2AF2FC1C39E2"_guid;

  Status(EFIAPI* Register)(StatusCodeListener listener, size_t tpl);
  Status(EFIAPI* Unregister)(StatusCodeListener listener);
};

}  // namespace efi
