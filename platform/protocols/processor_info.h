// What the platform knows about the processor.
#pragma once

#include "platform/uefi/types.h"

struct ProcessorInfo {
  uint8_t reserved[16];
  const char* name;
};
static_assert(offsetof(ProcessorInfo, name) == 16);

struct ProcessorInfoProtocol {
  static constexpr Guid kGuid = "F109F361-370C-4D9C-B1AB-7CA2D4C8B3FF"_guid;

  // The record and the name stay the platform's.
  Status(EFIAPI* GetInfo)(ProcessorInfoProtocol* self, size_t processor,
                          const ProcessorInfo** info);
};
