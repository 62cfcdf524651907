#include "platform/base/block_cache.h"

uint8_t BlockCache::ClassOf(size_t size) {
  uint8_t size_class = 0;
  while (SizeOf(size_class) < size) ++size_class;
  return size_class;
}

bool BlockCache::Refill(uint8_t size_class) {
  auto* chunk = static_cast<uint8_t*>(source_());
  if (!chunk) return false;
  chunk_bytes_ += kChunkSize;
  const size_t size = SizeOf(size_class);
  // Pushed from the end, so that blocks are handed out in the order of their addresses.
  for (size_t offset = kChunkSize; offset >= size; offset -= size) {
    auto* block = reinterpret_cast<FreeBlock*>(chunk + offset - size);
    block->next = free_[size_class];
    free_[size_class] = block;
  }
  return true;
}

void* BlockCache::Take(size_t size, uint8_t& size_class) {
  if (!Serves(size)) return nullptr;
  size_class = ClassOf(size);
  if (!free_[size_class] && !Refill(size_class)) return nullptr;
  FreeBlock* block = free_[size_class];
  free_[size_class] = block->next;
  bytes_taken_ += SizeOf(size_class);
  return block;
}

void BlockCache::Give(void* block, uint8_t size_class) {
  auto* freed = static_cast<FreeBlock*>(block);
  freed->next = free_[size_class];
  free_[size_class] = freed;
  bytes_taken_ -= SizeOf(size_class);
}
