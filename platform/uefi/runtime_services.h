// The runtime services table: variables, the clock and reset.
#pragma once

#include "platform/uefi/types.h"

namespace efi {

inline constexpr Guid kGlobalVariableGuid = "8BE4DF61-93CA-11D2-AA0D-00E098032B8C"_guid;
inline constexpr Guid kImageSecurityDatabaseGuid = "D719B2CB-3D3A-4596-A3BC-DAD00E67656F"_guid;

inline constexpr uint32_t kVariableNonVolatile = 0x01;
inline constexpr uint32_t kVariableBootServiceAccess = 0x02;
inline constexpr uint32_t kVariableRuntimeAccess = 0x04;
inline constexpr uint32_t kVariableTimeBasedAuthenticated = 0x20;
inline constexpr uint32_t kVariableAppendWrite = 0x40;

// The usual combinations.
inline constexpr uint32_t kVariableBsRt = kVariableBootServiceAccess | kVariableRuntimeAccess;
inline constexpr uint32_t kVariableNvBs = kVariableNonVolatile | kVariableBootServiceAccess;
inline constexpr uint32_t kVariableNvBsRt = kVariableNvBs | kVariableRuntimeAccess;

enum class ResetType : uint32_t { Cold, Warm, Shutdown };

struct RuntimeServices {
  TableHeader header;

  Status(EFIAPI* GetTime)(Time* time, void* capabilities);
  Status(EFIAPI* SetTime)(const Time* time);
  Status(EFIAPI* GetWakeupTime)(bool* enabled, bool* pending, Time* time);
  Status(EFIAPI* SetWakeupTime)(bool enable, const Time* time);

  void* SetVirtualAddressMap;
  void* ConvertPointer;

  Status(EFIAPI* GetVariable)(const char16_t* name, const Guid* vendor, uint32_t* attributes,
                              size_t* size, void* data);
  Status(EFIAPI* GetNextVariableName)(size_t* name_size, char16_t* name, Guid* vendor);
  Status(EFIAPI* SetVariable)(const char16_t* name, const Guid* vendor, uint32_t attributes,
                              size_t size, const void* data);

  void* GetNextHighMonotonicCount;
  void(EFIAPI* ResetSystem)(ResetType type, Status status, size_t data_size, const void* data);

  void* UpdateCapsule;
  void* QueryCapsuleCapabilities;
  Status(EFIAPI* QueryVariableInfo)(uint32_t attributes, uint64_t* storage_size,
                                    uint64_t* remaining_size, uint64_t* largest_variable);
};
static_assert(sizeof(RuntimeServices) == 136);
static_assert(offsetof(RuntimeServices, GetVariable) == 72);

}  // namespace efi
