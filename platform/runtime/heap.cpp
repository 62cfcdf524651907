// The C and C++ heaps, on boot-services pages.

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/base/block_cache.h"
#include "platform/base/debug.h"
#include "platform/base/events.h"
#include "platform/base/firmware.h"

namespace {

// A block starts a little way into its buffer, at the alignment that it asks for. This record
// lies just before it.
struct BlockHeader {
  void* buffer;
  size_t size;
  size_t pages;  // Zero for a block of the cache.
  uint8_t size_class;
};

// Small blocks come from the cache; larger ones (layers, decoded pictures) take whole pages of
// their own, which the firmware hands out and takes back without filling them.
void* AllocateChunk() {
  efi::PhysicalAddress address = 0;
  constexpr size_t kPages = BlockCache::kChunkSize / efi::kPageSize;
  if (IsError(BootServices().AllocatePages(efi::AllocateType::AnyPages,
                                           efi::MemoryType::BootServicesData, kPages, &address))) {
    return nullptr;
  }
  return reinterpret_cast<void*>(address);
}

constinit BlockCache small_blocks(AllocateChunk);

BlockHeader& HeaderOf(void* block) {
  return static_cast<BlockHeader*>(block)[-1];
}

void* AllocateBuffer(size_t size, BlockHeader& header) {
  header.pages = 0;
  if (BlockCache::Serves(size)) {
    // A notification may allocate while the code that it interrupted is in the middle of this.
    const RaisedTpl guard(efi::Tpl::Notify);
    return small_blocks.Take(size, header.size_class);
  }
  const size_t count = size / efi::kPageSize + (size % efi::kPageSize != 0);
  efi::PhysicalAddress address = 0;
  if (IsError(BootServices().AllocatePages(efi::AllocateType::AnyPages,
                                           efi::MemoryType::BootServicesData, count, &address))) {
    return nullptr;
  }
  header.pages = count;
  return reinterpret_cast<void*>(address);
}

void* Allocate(size_t size, size_t alignment) {
  size_t padded = 0;
  if (__builtin_add_overflow(size, sizeof(BlockHeader) + alignment, &padded)) return nullptr;
  BlockHeader header{};
  void* buffer = AllocateBuffer(padded, header);
  if (!buffer) return nullptr;
  void* block = __builtin_align_up(static_cast<char*>(buffer) + sizeof(BlockHeader), alignment);
  header.buffer = buffer;
  header.size = size;
  HeaderOf(block) = header;
  return block;
}

void* AllocateOrStop(size_t size, size_t alignment) {
  void* block = Allocate(size, alignment);
  if (!block) Panic("out of memory");
  return block;
}

}  // namespace

void* malloc(size_t size) noexcept {
  return Allocate(size, alignof(std::max_align_t));
}

void* calloc(size_t count, size_t element_size) noexcept {
  size_t size = 0;
  if (__builtin_mul_overflow(count, element_size, &size)) return nullptr;
  void* block = malloc(size);
  return block ? std::memset(block, 0, size) : nullptr;
}

void* realloc(void* block, size_t size) noexcept {
  void* moved = malloc(size);
  if (moved && block) {
    std::memcpy(moved, block, std::min(size, HeaderOf(block).size));
    free(block);
  }
  return moved;
}

void free(void* block) noexcept {
  if (!block) return;
  const BlockHeader& header = HeaderOf(block);
  if (header.pages == 0) {
    const RaisedTpl guard(efi::Tpl::Notify);
    small_blocks.Give(header.buffer, header.size_class);
  } else {
    BootServices().FreePages(reinterpret_cast<efi::PhysicalAddress>(header.buffer), header.pages);
  }
}

size_t malloc_usable_size(void* block) noexcept {
  return block ? HeaderOf(block).size : 0;
}

// The figures of the small blocks. Larger blocks go back to the firmware when they are freed, so
// its own count of pages holds them.
struct mallinfo2 mallinfo2() noexcept {
  const RaisedTpl guard(efi::Tpl::Notify);
  struct mallinfo2 figures{};
  figures.arena = small_blocks.ChunkBytes();
  figures.uordblks = small_blocks.BytesTaken();
  figures.fordblks = figures.arena - figures.uordblks;
  return figures;
}

const std::nothrow_t std::nothrow{};

// clang-format off
void* operator new(size_t size) { return AllocateOrStop(size, alignof(std::max_align_t)); }
void* operator new[](size_t size) { return operator new(size); }
void* operator new(size_t size, std::align_val_t to) { return AllocateOrStop(size, size_t(to)); }
void* operator new[](size_t size, std::align_val_t to) { return operator new(size, to); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return malloc(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return malloc(size); }

void operator delete(void* block) noexcept { free(block); }
void operator delete[](void* block) noexcept { free(block); }
void operator delete(void* block, size_t) noexcept { free(block); }
void operator delete[](void* block, size_t) noexcept { free(block); }
void operator delete(void* block, std::align_val_t) noexcept { free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { free(block); }
void operator delete(void* block, size_t, std::align_val_t) noexcept { free(block); }
void operator delete[](void* block, size_t, std::align_val_t) noexcept { free(block); }
// clang-format on
