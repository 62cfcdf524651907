// The variable in which a driver lists the forms that setup is to offer links to: a 16-bit count,
// then that many entries.
#pragma once

#include <cstdint>

#include "platform/uefi/types.h"

#pragma pack(push, 1)
struct FormTableEntry {
  efi::HiiHandle handle;  // The package list that holds the two strings.
  uint16_t prompt;
  uint16_t help;
};
#pragma pack(pop)
static_assert(sizeof(FormTableEntry) == 12);
