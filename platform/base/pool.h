// Buffers from the firmware's pool: those a protocol hands over, those handed to another driver,
// and large ones whose size comes from outside, where the allocation may fail.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "platform/base/bytes.h"

struct PoolDeleter {
  void operator()(const void* buffer) const;
};

template <typename T>
using PoolPtr = std::unique_ptr<T, PoolDeleter>;

template <typename T>
void FreePoolAndClear(T*& buffer) {
  PoolDeleter()(buffer);
  buffer = nullptr;
}

// Copies for a caller who frees them. Null without memory.
void* CopyToPool(ByteView bytes);
char16_t* CopyToPool(std::u16string_view text);

class PoolBuffer {
 public:
  PoolBuffer() = default;
  // Takes over a buffer that a protocol returned.
  PoolBuffer(void* buffer, size_t size) : data_(static_cast<uint8_t*>(buffer)), size_(size) {}

  // Zero-filled; nothing without memory.
  static std::optional<PoolBuffer> Allocate(size_t size);

  // Named as the standard containers name them, so that a buffer converts to a ByteView.
  uint8_t* data() const { return data_.get(); }
  size_t size() const { return data_ ? size_ : 0; }
  bool empty() const { return size() == 0; }
  uint8_t* begin() const { return data(); }
  uint8_t* end() const { return data() + size(); }

  // Hands the buffer to someone who frees it.
  uint8_t* Release() { return data_.release(); }

 private:
  PoolPtr<uint8_t> data_;
  size_t size_ = 0;
};
