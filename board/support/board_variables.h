// The variables that the board's modules keep for themselves.
#pragma once

#include "platform/uefi/guid.h"

inline constexpr Guid kBoardVariableGuid = "6B1D52C4-8E0F-4A37-B9D2-5C7E31A0F846"_guid;

// ASCII: the version that the last firmware update wrote.
inline constexpr char16_t kRecordedVersionName[] = u"RecordedFirmwareVersion";
