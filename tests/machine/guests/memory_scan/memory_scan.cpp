// Counts how often a secret stands in the memory of the firmware's drivers. The load options hold
// the secret with every bit inverted, so that they are no copy of it.

#include <algorithm>

#include "platform/base/bytes.h"
#include "platform/base/debug.h"
#include "platform/base/protocols.h"
#include "platform/runtime/image_main.h"
#include "platform/uefi/loaded_image.h"

namespace {

constexpr size_t kMapSize = 64 * 1024;

size_t Count(ByteView memory, ByteView inverted) {
  const auto matches = [](uint8_t byte, uint8_t other) { return (byte ^ other) == 0xFF; };
  size_t count = 0;
  while (const auto found = std::ranges::search(memory, inverted, matches)) {
    memory = {found.end(), memory.end()};
    ++count;
  }
  return count;
}

}  // namespace

Status ImageMain(efi::Handle image) {
  const auto* self = HandleProtocol<efi::LoadedImage>(image);
  const ByteView inverted(static_cast<const uint8_t*>(self->load_options), self->load_options_size);
  Bytes map(kMapSize);
  size_t size = map.size();
  size_t key = 0;
  size_t stride = 0;
  uint32_t version = 0;
  const Status status = BootServices().GetMemoryMap(
      &size, reinterpret_cast<efi::MemoryDescriptor*>(map.data()), &key, &stride, &version);
  if (IsError(status)) return status;

  size_t count = 0;
  for (size_t offset = 0; offset < size; offset += stride) {
    const auto range = *LoadAt<efi::MemoryDescriptor>(map, offset);
    const bool is_drivers = range.type == efi::MemoryType::BootServicesCode ||
                            range.type == efi::MemoryType::BootServicesData;
    if (!is_drivers || range.physical_start == 0) continue;
    const auto* start = reinterpret_cast<const uint8_t*>(range.physical_start);
    count += Count({start, range.page_count * efi::kPageSize}, inverted);
  }
  DebugPrint("scan: %d copies\n", count);
  return Status::Success;
}
