// Small heap blocks, kept for the next request of their size. A debug firmware fills every pool
// buffer that it hands out and takes back with a pattern, a byte at a time, and a pool call costs
// far more than a small block is worth; so small blocks are cut from chunks of whole pages, which
// the firmware leaves as they are, and a block that is given back is never returned to it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

class BlockCache {
 public:
  // Blocks are powers of two from the smallest size up to the largest; larger ones are not kept.
  static constexpr size_t kSmallest = 32;
  static constexpr size_t kLargest = 16 * 1024;
  static constexpr size_t kChunkSize = 64 * 1024;

  // Whole pages of kChunkSize bytes, or null.
  using ChunkSource = void* (*)();

  explicit constexpr BlockCache(ChunkSource source) : source_(source) {}

  static constexpr bool Serves(size_t size) { return size <= kLargest; }

  // A block of at least `size` bytes (at most kLargest), aligned to its own size up to a page,
  // and its class, which Give needs back. Null when a new chunk is needed and there is none.
  void* Take(size_t size, uint8_t& size_class);
  void Give(void* block, uint8_t size_class);

  // The bytes of all chunks, and those of the blocks handed out and not yet given back. A chunk
  // is kept once a peak of one size has needed it, so only the second says what is in use.
  size_t ChunkBytes() const { return chunk_bytes_; }
  size_t BytesTaken() const { return bytes_taken_; }

 private:
  struct FreeBlock {
    FreeBlock* next;
  };
  static constexpr size_t kClasses = 10;
  static_assert(kSmallest << (kClasses - 1) == kLargest);

  static uint8_t ClassOf(size_t size);
  static constexpr size_t SizeOf(uint8_t size_class) { return kSmallest << size_class; }
  bool Refill(uint8_t size_class);

  ChunkSource source_;
  std::array<FreeBlock*, kClasses> free_{};
  size_t chunk_bytes_ = 0;
  size_t bytes_taken_ = 0;
};
