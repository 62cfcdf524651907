// The scalar types and the calling convention that all UEFI interfaces share.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/uefi/guid.h"
#include "platform/uefi/status.h"

#define EFIAPI __attribute__((ms_abi))

namespace efi {

// Opaque to callers; distinct types keep one from being passed for another.
using Handle = struct OpaqueHandle*;
using Event = struct OpaqueEvent*;
using HiiHandle = struct OpaqueHiiHandle*;

using PhysicalAddress = uint64_t;

struct Time {
  uint16_t year = 0;
  uint8_t month = 0;
  uint8_t day = 0;
  uint8_t hour = 0;
  uint8_t minute = 0;
  uint8_t second = 0;
  uint8_t pad1 = 0;
  uint32_t nanosecond = 0;
  int16_t time_zone = 0;
  uint8_t daylight = 0;
  uint8_t pad2 = 0;
};
static_assert(sizeof(Time) == 16);

struct TableHeader {
  uint64_t signature;
  uint32_t revision;
  uint32_t header_size;
  uint32_t crc32;
  uint32_t reserved;
};
static_assert(sizeof(TableHeader) == 24);

}  // namespace efi
