// Access to a PCI function's configuration space, by its own handle or through the root bridge.
#pragma once

#include "platform/uefi/types.h"

namespace efi {

enum class PciWidth : uint32_t { U8, U16, U32, U64 };

struct PciIo {
  static constexpr Guid kGuid = "4CF5B200-68B8-4CA5-9EEC-B23E3F50029A"_guid;

  void* bar_operations[6];
  Status(EFIAPI* ReadConfig)(PciIo* self, PciWidth width, uint32_t offset, size_t count,
                             void* buffer);
  Status(EFIAPI* WriteConfig)(PciIo* self, PciWidth width, uint32_t offset, size_t count,
                              const void* buffer);
  void* dma_operations[6];
  Status(EFIAPI* GetLocation)(PciIo* self, size_t* segment, size_t* bus, size_t* device,
                              size_t* function);
  void* attribute_operations[3];
  uint64_t rom_size;
  void* rom_image;
};
static_assert(sizeof(PciIo) == 160 && offsetof(PciIo, GetLocation) == 112);

constexpr uint64_t PciAddress(uint8_t bus, uint8_t device, uint8_t function, uint8_t offset) {
  return uint64_t{bus} << 24 | uint64_t{device} << 16 | uint64_t{function} << 8 | offset;
}

struct PciRootBridgeIo {
  static constexpr Guid kGuid = "2F707EBB-4A1A-11D4-9A38-0090273FC14D"_guid;

  Handle parent_handle;
  void* memory_and_io_operations[6];
  Status(EFIAPI* ReadConfig)(PciRootBridgeIo* self, PciWidth width, uint64_t address, size_t count,
                             void* buffer);
  Status(EFIAPI* WriteConfig)(PciRootBridgeIo* self, PciWidth width, uint64_t address, size_t count,
                              const void* buffer);
  void* dma_and_attribute_operations[9];
  uint32_t segment;
};
static_assert(offsetof(PciRootBridgeIo, segment) == 144);

}  // namespace efi
