#include "platform/base/pool.h"

#include <algorithm>

#include "platform/base/firmware.h"

void PoolDeleter::operator()(const void* buffer) const {
  if (buffer) BootServices().FreePool(const_cast<void*>(buffer));
}

void* CopyToPool(ByteView bytes) {
  auto buffer = PoolBuffer::Allocate(bytes.size());
  if (!buffer) return nullptr;
  CopyPadded(*buffer, bytes);
  return buffer->Release();
}

char16_t* CopyToPool(std::u16string_view text) {
  auto buffer = PoolBuffer::Allocate((text.size() + 1) * sizeof(char16_t));
  if (!buffer) return nullptr;
  CopyPadded(*buffer, ElementBytes(text));
  return reinterpret_cast<char16_t*>(buffer->Release());
}

std::optional<PoolBuffer> PoolBuffer::Allocate(size_t size) {
  void* buffer = nullptr;
  const Status status = BootServices().AllocatePool(efi::MemoryType::BootServicesData,
                                                    std::max<size_t>(size, 1), &buffer);
  if (IsError(status)) return std::nullopt;
  std::memset(buffer, 0, size);
  return PoolBuffer(buffer, size);
}
